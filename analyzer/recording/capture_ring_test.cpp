/*
 * Tests CaptureRing with 8000 Hz 16-bit mono sound fed as a run would be, in 64000-byte buffers
 * plus a short last one. A table of captured amounts and spans checks the stretch ends, lengths
 * and 12-byte rounding. A wrapped run is written to a temporary directory, and the file's header
 * fields and data are compared with the bytes fed. An empty ring must give no stretch and no file,
 * and once closed it must ignore input.
 */
#include "analyzer/recording/capture_ring.h"

#include <gtest/gtest.h>

#include "analyzer/recording/recording_test_files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// 8000 Hz, 16-bit mono: 16000 bytes a second, a ring of 960000 bytes.
const SoundFormat kFormat{8000, 1, 16};
constexpr std::int64_t kBytesPerSecond = 16000;
constexpr std::int64_t kBuffer = 4 * kBytesPerSecond;

// Feeds the ring `seconds` of the run's sound, in 4-second buffers and a
// last partial one.
void feed(CaptureRing& ring, std::int64_t bytes) {
  const auto run = numberedBytes(std::size_t(bytes), 0);
  // For 80100 bytes this feeds one 64000-byte buffer and then a 16100-byte one.
  for (std::int64_t at = 0; at < bytes; at += kBuffer)
    ring.add(std::span(run).subspan(std::size_t(at), std::size_t(std::min(kBuffer, bytes - at))));
}

TEST(CaptureRingTest, KeepsOnlyBytesThisRunFilledAndWithinTheLastMinute) {
  struct Case {
    const char* name;
    std::int64_t captured;
    CaptureSpan span;
    std::int64_t firstByte, length;
  };
  // Cases check these limits: "end beyond the filled bytes" asks for 160000 bytes but gets the
  // 80100 captured. "wrapped ring" lies in the 10–70 s the ring still holds after 70 s. "longer
  // than the ring" keeps only 30–90 s.
  const Case cases[] = {
      // Spans of whole 3-second steps fall on multiples of 12 bytes.
      {"inside", 30 * kBytesPerSecond, {9000, 21000}, 9 * kBytesPerSecond, 12 * kBytesPerSecond},
      {"end beyond the filled bytes", 5 * kBytesPerSecond + 100, {0, 10000}, 0, 80100 - 80100 % 12},
      {"wrapped ring",
       70 * kBytesPerSecond,
       {54000, 66000},
       54 * kBytesPerSecond,
       12 * kBytesPerSecond},
      {"longer than the ring",
       90 * kBytesPerSecond,
       {0, 90000},
       30 * kBytesPerSecond,
       60 * kBytesPerSecond},
      // End byte 32008 cut to 32004; 16007.52 bytes long, cut to 15996.
      {"odd times cut to 12 bytes", 30 * kBytesPerSecond, {1000.03, 2000.5}, 16008, 15996},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ring = CaptureRing::create(kFormat);
    ASSERT_TRUE(ring.ok());
    EXPECT_EQ(ring.value().ringBytes(), 60 * kBytesPerSecond);
    feed(ring.value(), c.captured);
    const auto stretch = ring.value().stretchFor(c.span);
    // The end and the length are checked; when both agree, the first byte agrees as well.
    EXPECT_EQ(stretch.firstByte + stretch.length, c.firstByte + c.length);
    EXPECT_EQ(stretch.length, c.length);
    EXPECT_EQ(stretch.length % 12, 0);
  }
}

TEST(CaptureRingTest, TheWaveFileHoldsTheStretchAcrossTheWrap) {
  test_support::TempDir dir;
  auto ring = CaptureRing::create(kFormat);
  ASSERT_TRUE(ring.ok());
  feed(ring.value(), 70 * kBytesPerSecond);
  const auto stretch = ring.value().stretchFor({54000, 66000});
  // writeWave returns no error on success, so a set optional fails the assertion.
  ASSERT_FALSE(ring.value().writeWave(dir / "temp.wav", stretch));
  const auto bytes = fileBytes(dir / "temp.wav");
  // A 68-byte extensible header followed by the 12 seconds of data: 192000 bytes that cross the
  // ring's end at 60 s.
  ASSERT_EQ(bytes.size(), 68u + 12 * kBytesPerSecond);
  // Offset 24 of a wave header holds the sample rate, and offset 64 holds the data chunk's size,
  // just before the data at 68.
  EXPECT_EQ(le32(bytes, 24), 8000u) << "rate";
  EXPECT_EQ(le32(bytes, 64), std::uint32_t(12 * kBytesPerSecond));
  const auto run = numberedBytes(std::size_t(70 * kBytesPerSecond), 0);
  // The data must match the fed run from 54 s on, so both parts of the wrap are in order.
  EXPECT_TRUE(std::equal(bytes.begin() + 68, bytes.end(), run.begin() + 54 * kBytesPerSecond));
}

TEST(CaptureRingTest, NothingCapturedGivesNoStretchAndNoFile) {
  test_support::TempDir dir;
  auto ring = CaptureRing::create(kFormat);
  ASSERT_TRUE(ring.ok());
  const auto stretch = ring.value().stretchFor({0, 10000});
  EXPECT_EQ(stretch.length, 0);
  // An empty stretch makes writeWave return an error before any file is created.
  EXPECT_TRUE(ring.value().writeWave(dir / "temp.wav", stretch));
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.wav"));
  // A closed ring takes no more.
  ring.value().close();
  // Feeding after close leaves the captured count at zero.
  feed(ring.value(), kBuffer);
  EXPECT_EQ(ring.value().bytesCaptured(), 0);
}

}  // namespace
}  // namespace tolk
