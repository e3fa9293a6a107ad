/*
 * Checks the byte layout of both header types, RecordingFile's running sizes and final rename, and
 * the three Save Wave functions. Each test reads the written files back as raw bytes.
 */
#include <gtest/gtest.h>

#include "analyzer/audio/read_wave_header.h"
#include "analyzer/audio/recording_file.h"
#include "analyzer/audio/save_wave.h"
#include "analyzer/audio/wave_headers.h"
#include "analyzer/audio/wave_test_files.h"
#include "analyzer/base/atomic_file_writer.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using testing::u16At;
using testing::u32At;

// In the 68-byte extensible header, the RIFF size is data + 60 (600 gives 660) and the fmt size is
// 40. The byte rate is rate * 6 and the block align is 2 channels * 3 bytes. Then come the
// extension size 22, 24 valid bits, channel mask 3 for two channels, 16 subformat bytes, and the
// data size at offset 64.
TEST(WaveHeadersTest, ExtensibleHeaderLayout) {
  ExtensibleWaveHeader header;
  header.channels = 2;
  header.sampleRateHz = 44100;
  header.bitsPerSample = 24;
  header.validBitsPerSample = 24;
  header.dataBytes = 600;
  const auto b = header.bytes();
  const std::vector<std::uint8_t> bytes(b.begin(), b.end());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(u32At(bytes, 4), 660u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32At(bytes, 16), 40u);
  EXPECT_EQ(u16At(bytes, 20), 0xFFFE);
  EXPECT_EQ(u16At(bytes, 22), 2);
  EXPECT_EQ(u32At(bytes, 24), 44100u);
  EXPECT_EQ(u32At(bytes, 28), 44100u * 6);
  EXPECT_EQ(u16At(bytes, 32), 6);
  EXPECT_EQ(u16At(bytes, 34), 24);
  EXPECT_EQ(u16At(bytes, 36), 22);
  EXPECT_EQ(u16At(bytes, 38), 24);
  EXPECT_EQ(u32At(bytes, 40), 3u);
  const std::vector<std::uint8_t> pcmGuid = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.begin() + 60), pcmGuid);
  EXPECT_EQ(std::string(bytes.begin() + 60, bytes.begin() + 64), "data");
  EXPECT_EQ(u32At(bytes, 64), 600u);

  // sizesPending writes 0 into both size fields; with one channel the mask is 4.
  header.channels = 1;
  header.sizesPending = true;
  const auto pending = header.bytes();
  const std::vector<std::uint8_t> p(pending.begin(), pending.end());
  EXPECT_EQ(u32At(p, 40), 4u);  // channel mask of one channel
  EXPECT_EQ(u32At(p, 4), 0u);
  EXPECT_EQ(u32At(p, 64), 0u);
}

// In the 46-byte plain header, the RIFF size is data + 38 (100 gives 138). It has an 18-byte fmt
// chunk whose extension size at offset 36 is 0, and "data" starts at offset 38.
TEST(WaveHeadersTest, PlainHeaderLayout) {
  PlainWaveHeader header;
  header.channels = 1;
  header.sampleRateHz = 22050;
  header.bitsPerSample = 16;
  header.dataBytes = 100;
  const auto b = header.bytes();
  const std::vector<std::uint8_t> bytes(b.begin(), b.end());
  ASSERT_EQ(bytes.size(), 46u);
  EXPECT_EQ(u32At(bytes, 4), 138u);
  EXPECT_EQ(u32At(bytes, 16), 18u);
  EXPECT_EQ(u16At(bytes, 20), 1);
  EXPECT_EQ(u16At(bytes, 22), 1);
  EXPECT_EQ(u32At(bytes, 24), 22050u);
  EXPECT_EQ(u32At(bytes, 28), 44100u);
  EXPECT_EQ(u16At(bytes, 32), 2);
  EXPECT_EQ(u16At(bytes, 34), 16);
  EXPECT_EQ(u16At(bytes, 36), 0);
  EXPECT_EQ(std::string(bytes.begin() + 38, bytes.begin() + 42), "data");
  EXPECT_EQ(u32At(bytes, 42), 100u);
}

// Until finish(), only the .part file exists: 68 bytes with both sizes 0 at first. After blocks of
// 400 and 40 bytes, it holds sizes 500 and 440 with valid bits still 0. finish() gives the file
// its chosen name, leaves no .part behind, and ScanFile can read the result.
TEST(RecordingFileTest, TheSizesFollowEachBlockAndTheFileTakesItsNameWhenTheCaptureStops) {
  test_support::TempDir dir;
  const auto target = dir / "take.wav";
  auto recording = RecordingFile::start(target, 2, 48000, 16);
  ASSERT_TRUE(recording.ok());
  const auto partialPath = AtomicFileWriter::temporaryPathFor(target);
  // Before the first block the header is the provisional one.
  const auto fresh = test_support::readBytes(partialPath);
  ASSERT_EQ(fresh.size(), 68u);
  EXPECT_EQ(u32At(fresh, 4), 0u);
  EXPECT_EQ(u32At(fresh, 64), 0u);

  ASSERT_TRUE(recording.value().append(std::vector<std::uint8_t>(400, 7)));
  ASSERT_TRUE(recording.value().append(std::vector<std::uint8_t>(40, 8)));
  EXPECT_EQ(recording.value().recordedBytes(), 440u);

  // Until then the file is the temporary one; a run killed now would leave a
  // header that covers both blocks.
  const auto partial = test_support::readBytes(partialPath);
  ASSERT_EQ(partial.size(), 68u + 440);
  EXPECT_EQ(u32At(partial, 4), 500u);
  EXPECT_EQ(u32At(partial, 64), 440u);
  EXPECT_EQ(u16At(partial, 38), 0);
  EXPECT_FALSE(std::filesystem::exists(target));

  // finish() returns an optional error, so false means it succeeded.
  ASSERT_FALSE(recording.value().finish());
  const auto done = test_support::readBytes(target);
  ASSERT_EQ(done.size(), 68u + 440);
  EXPECT_EQ(u32At(done, 4), 500u);
  EXPECT_EQ(u32At(done, 64), 440u);
  EXPECT_EQ(u16At(done, 38), 0);
  EXPECT_EQ(done[68 + 439], 8);
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(target)));
  const auto reread = readWaveHeader(target, WaveReader::ScanFile, dir.path());
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(reread.value().info.dataBytes, 440u);
}

// 48000 Hz is still inside the plain header range. The 101 bytes are kept in full, because plain
// headers are not trimmed to whole frames.
TEST(SaveWaveTest, AnalysedSoundUpTo48000HzGetsAPlainHeader) {
  test_support::TempDir dir;
  ExtensibleWaveHeader held;
  held.channels = 1;
  held.sampleRateHz = 48000;
  held.bitsPerSample = 16;
  const std::vector<std::uint8_t> samples(101, 5);
  ASSERT_FALSE(saveAnalysedWave(dir / "s.wav", held, samples, 1));
  const auto file = test_support::readBytes(dir / "s.wav");
  ASSERT_EQ(file.size(), 46u + 101);
  EXPECT_EQ(u32At(file, 16), 18u);
  EXPECT_EQ(u32At(file, 42), 101u);
  EXPECT_EQ(file.back(), 5);
}

// 100 bytes with 6-byte frames keep 96. The rate is 96000 * 2 = 192000, and the RIFF size is 96 +
// 60 = 156.
TEST(SaveWaveTest, FasterSoundKeepsTheHeldHeaderScaledAndWholeFrames) {
  test_support::TempDir dir;
  ExtensibleWaveHeader held;
  held.channels = 2;
  held.sampleRateHz = 96000;
  held.bitsPerSample = 24;
  held.validBitsPerSample = 24;
  const std::vector<std::uint8_t> samples(100, 9);  // 16 frames of 6 bytes and 4 more
  ASSERT_FALSE(saveAnalysedWave(dir / "u.wav", held, samples, 2));
  const auto file = test_support::readBytes(dir / "u.wav");
  ASSERT_EQ(file.size(), 68u + 96);
  EXPECT_EQ(u32At(file, 4), 156u);
  EXPECT_EQ(u32At(file, 24), 192000u);
  EXPECT_EQ(u32At(file, 28), 192000u * 6);
  EXPECT_EQ(u32At(file, 64), 96u);
}

// The default header with 4 bytes of data makes a 72-byte temp.wav. That copy replaces the
// one-byte chosen.wav completely. A missing source and a target in a missing folder both give
// "Cannot Open File".
TEST(SaveWaveTest, ACaptureIsCopiedOverTheChosenFile) {
  test_support::TempDir dir;
  ExtensibleWaveHeader header;
  const std::vector<std::uint8_t> samples = {1, 0, 2, 0};
  header.dataBytes = 4;
  ASSERT_FALSE(writeWaveFile(dir / "temp.wav", header, samples));
  test_support::writeBytes(dir / "chosen.wav", {42});
  ASSERT_FALSE(saveCapturedWave(dir / "temp.wav", dir / "chosen.wav"));
  EXPECT_EQ(test_support::readBytes(dir / "chosen.wav"), test_support::readBytes(dir / "temp.wav"));
  EXPECT_EQ(test_support::readBytes(dir / "chosen.wav").size(), 72u);
  EXPECT_EQ(saveCapturedWave(dir / "gone.wav", dir / "x.wav"),
            (Error{"Cannot Open File", ErrorKind::CannotOpen}));
  EXPECT_EQ(saveAnalysedWave(dir / "no" / "x.wav", header, samples, 1),
            (Error{"Cannot Open File", ErrorKind::CannotOpen}));
}

}  // namespace
}  // namespace tolk
