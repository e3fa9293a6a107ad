/*
 * Checks locateFrame against cases worked out by hand at 8000 Hz, and checks that assembleFrame
 * puts a straddling block together in run order from buffers that the simulated device filled.
 */
#include "analyzer/scan/frame_locator.h"

#include <gtest/gtest.h>

#include "analyzer/devices/simulated_sound_system.h"

namespace tolk {
namespace {

using Kind = FrameLocation::Kind;

// 8000 Hz: 8 frames a millisecond; 4-second buffers of 32000 frames; blocks
// of 512 frames. The allowance of 120 ms is 960 frames.
constexpr std::int64_t kBuffer = 32000;
constexpr int kFft = 512;

TEST(FrameLocatorTest, FindsTheNewestBlockWithinWhatTheDeviceWrote) {
  struct Case {
    const char* name;
    std::int64_t msSinceBufferStart, written;
    bool olderHeld;
    FrameLocation expected;
  };
  // Worked out: with the device late, the clock's 7040 frames are capped at 3000 written, giving
  // 3000 - 512 = 2488. With nothing written, d = -512 and there is no older buffer, so the result
  // is NotYet. When written equals the buffer, FillingFull is returned before the clock is
  // consulted.
  const Case cases[] = {
      {"inside the filling buffer", 1000, 20000, true, {Kind::Block, 0, 0, 6528, 512}},
      {"the device is late: its write position limits the clock",
       1000,
       3000,
       true,
       {Kind::Block, 0, 0, 2488, 512}},
      {"straddling: the older buffer's end, then the filling buffer's start",
       160,
       5000,
       true,
       {Kind::Block, 31808, 192, 0, 320}},
      {"wholly in the older buffer", 100, 5000, true, {Kind::Block, 31328, 512, 0, 0}},
      {"straddling the first buffer of a run: not yet", 160, 5000, false, {}},
      {"nothing written yet", 500, 0, false, {}},
      {"the filling buffer is full but its message has not come",
       4300,
       kBuffer,
       true,
       {Kind::FillingFull, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameLocation at =
        locateFrame(c.msSinceBufferStart, c.written, kBuffer, kFft, 8000, c.olderHeld);
    EXPECT_EQ(at.kind, c.expected.kind);
    EXPECT_EQ(at.olderFirst, c.expected.olderFirst);
    EXPECT_EQ(at.olderCount, c.expected.olderCount);
    EXPECT_EQ(at.fillingFirst, c.expected.fillingFirst);
    EXPECT_EQ(at.fillingCount, c.expected.fillingCount);
    if (at.kind == Kind::Block) {
      // Every located block covers exactly fftSize frames between its two parts.
      EXPECT_EQ(at.olderCount + at.fillingCount, kFft);
    }
  }
}

TEST(FrameLocatorTest, AStraddlingBlockIsAssembledOldestFirst) {
  // A ramp captured by the simulated device: frame n holds n % 30000.
  ManualClock clock;
  SimulatedInput ramp;
  ramp.signal = [](int, std::int64_t frame, std::uint32_t) { return (frame % 30000) / 32768.0; };
  SimulatedSoundSystem system(clock, ramp);
  const SoundFormat format{8000, 1, 16};
  auto device = std::move(system.openInput(kDefaultDevice, format, kBuffer).value());
  ASSERT_TRUE(device->start().ok());
  clock.advanceMs(4625);  // buffer A full, 5000 frames into B
  const CaptureBuffers& buffers = device->buffers();
  const FrameLocation at =
      locateFrame(160, buffers.framesWritten() - kBuffer, kBuffer, kFft, 8000, true);
  ASSERT_EQ(at.olderCount, 192);
  std::vector<std::uint8_t> block(kFft * 2);
  assembleFrame(at, buffers.buffer(0), buffers.buffer(1), 2, block);
  for (int i = 0; i < kFft; ++i) {
    const std::int64_t runFrame = kBuffer - 192 + i;  // 31808 ... 32319
    // Each 16-bit sample is rebuilt little-endian. The test expects it to equal the run frame
    // modulo 30000, which holds only if the older part comes first.
    const auto sample = std::int16_t(block[2 * i] | block[2 * i + 1] << 8);
    ASSERT_EQ(sample, runFrame % 30000) << "frame " << i;
  }
}

}  // namespace
}  // namespace tolk
