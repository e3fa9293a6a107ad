/*
 * Drives the simulated sound system with a manual clock and checks what its devices do as time is
 * advanced. Input devices write frames into two capture buffers in turn, post BufferFull for each
 * one filled and wake the listener, and they drop frames while no buffer is free. Stopping and
 * starting again resets the buffers, and a closed device posts one DeviceClosed. The tests also
 * cover refusals of unknown devices, rates, sample sizes and sizes too large for memory, a wave
 * file that plays once and then falls silent, and a null output that counts frames over a set
 * number of loops.
 */
#include <gtest/gtest.h>

#include "analyzer/analysis/test_wave.h"
#include "analyzer/devices/simulated_sound_system.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using Kind = DeviceEvent::Kind;

// Reads one sample from a packed little-endian buffer and restores its sign; at 96000 Hz stereo
// 24-bit, frame 24 channel 1 sits at byte 24 × 6 + 3 = 147.
std::int32_t sampleAt(std::span<const std::uint8_t> bytes, const SoundFormat& format,
                      std::int64_t frame, int channel = 0) {
  const std::size_t pos =
      std::size_t(frame) * format.bytesPerFrame() + std::size_t(channel) * format.bytesPerSample();
  if (format.bitsPerSample == 24)
    return std::int32_t(std::uint32_t(bytes[pos]) << 8 | std::uint32_t(bytes[pos + 1]) << 16 |
                        std::uint32_t(bytes[pos + 2]) << 24) >>
           8;
  return std::int16_t(std::uint16_t(bytes[pos] | bytes[pos + 1] << 8));
}

// Frame n of the stream is the 16-bit value n % 30000 on every channel.
SimulatedInput rampInput() {
  SimulatedInput input;
  // The value n % 30000 / 32768 becomes the integer n % 30000 at 16 bits, so stored samples reveal
  // which stream frame they hold.
  input.signal = [](int, std::int64_t frame, std::uint32_t) { return (frame % 30000) / 32768.0; };
  return input;
}

class CountingListener : public DeviceEventListener {
 public:
  void deviceEventsWaiting() override { ++calls; }
  int calls = 0;
};

class SimulatedDevicesTest : public ::testing::Test {
 protected:
  // Reports a failed open as a test failure and returns nullptr, which the callers then stop on
  // with ASSERT_TRUE.
  std::unique_ptr<InputDevice> openInput(const SoundFormat& format, std::int64_t framesPerBuffer) {
    auto opened = system_.openInput(kDefaultDevice, format, framesPerBuffer);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().text());
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }
  // Polls until the queue is empty, so each call returns only the events posted since the previous
  // call.
  static std::vector<DeviceEvent> events(SoundDevice& device) {
    std::vector<DeviceEvent> all;
    for (DeviceEvent e; device.poll(e);) all.push_back(e);
    return all;
  }

  ManualClock clock_{5000};
  // 1000 Hz at half scale: at 48000 Hz frame 12 of every 48 is the crest.
  SimulatedSoundSystem system_{clock_, toneInput(1000, 0.5)};
  const SoundFormat mono48k_{48000, 1, 16};
};

TEST_F(SimulatedDevicesTest, TheClockMakesTheDeviceWriteAndHandOverFullBuffers) {
  SimulatedSoundSystem ramp(clock_, rampInput());
  // 192000 frames of mono 16-bit make 384000 bytes a buffer, which is four seconds at 48000 Hz.
  auto device = std::move(ramp.openInput(kDefaultDevice, mono48k_, 192000).value());
  CaptureBuffers& buffers = device->buffers();
  EXPECT_EQ(buffers.buffer(0).size(), 384000u);
  CountingListener listener;
  device->setListener(&listener);
  ASSERT_TRUE(device->start().ok());

  // One second is 48000 frames and does not fill a buffer, so there is no event and no listener
  // call yet.
  clock_.advanceMs(1000);
  EXPECT_EQ(buffers.framesWritten(), 48000);
  EXPECT_EQ(listener.calls, 0);
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 12), 12);
  // 47999 % 30000 = 17999.
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 47999), 17999);
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 48000), 0) << "beyond the count: not written";

  // At four seconds 192000 frames fill the first buffer; the second field of the event goes from 0
  // to 1 as the buffers alternate.
  clock_.advanceMs(3000);
  EXPECT_EQ(events(*device), (std::vector<DeviceEvent>{{Kind::BufferFull, 0, 192000, ""}}));
  EXPECT_EQ(listener.calls, 1);
  clock_.advanceMs(4000);
  EXPECT_EQ(events(*device), (std::vector<DeviceEvent>{{Kind::BufferFull, 1, 384000, ""}}));

  // A was not handed back: the next second is lost, as on a sound card with
  // no buffer queued, and the signal goes on meanwhile.
  clock_.advanceMs(1000);
  // In the ninth second both buffers are held, so the written count stays at 384000 and all 48000
  // frames of that second are dropped.
  EXPECT_EQ(buffers.framesWritten(), 384000);
  EXPECT_EQ(buffers.framesDropped(), 48000);
  buffers.handBack(0);
  // Half a second is 24000 frames, written into the buffer that was handed back: 384000 + 24000 =
  // 408000.
  clock_.advanceMs(500);
  EXPECT_EQ(buffers.framesWritten(), 408000);
  // 384000 frames written plus 48000 dropped make stream frame 432000, and 432000 % 30000 = 12000;
  // the last new frame, 455999, gives 5999.
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 0), 12000) << "frame 432000 of the stream";
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 23999), 5999);
  EXPECT_EQ(sampleAt(buffers.buffer(0), mono48k_, 24000), 24000 % 30000)
      << "the rest of A still holds its first turn (frame 24000)";
}

TEST_F(SimulatedDevicesTest, ClosingDuringARunEndsTheEventsAndKeepsTheBuffers) {
  // 96000 Hz stereo 24-bit with buffers of 192000 frames: two seconds a buffer.
  auto device = openInput({96000, 2, 24}, 192000);
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->start().ok());
  clock_.advanceMs(2500);  // buffer A full, B half
  device->close();
  // Time that passes after closing writes nothing, and the second close posts no second
  // DeviceClosed.
  clock_.advanceMs(3000);
  device->close();
  EXPECT_EQ(events(*device), (std::vector<DeviceEvent>{{Kind::BufferFull, 0, 192000, ""},
                                                       {Kind::DeviceClosed, 0, 240000, ""}}));
  EXPECT_EQ(device->buffers().framesWritten(), 240000);
  // 1000 Hz at 96000 Hz: the crest at frame 24, the same on both channels.
  const SoundFormat format{96000, 2, 24};
  // Frame 24 of buffer 1 is stream frame 192024, and 192024 % 96 = 24, which is the crest; half
  // scale at 24 bits is 0.5 × 8388608 = 4194304.
  EXPECT_EQ(sampleAt(device->buffers().buffer(1), format, 24, 1), 4194304);
  // Buffer 1 received only 240000 - 192000 = 48000 frames.
  EXPECT_EQ(sampleAt(device->buffers().buffer(1), format, 48000, 0), 0) << "not written";
}

TEST_F(SimulatedDevicesTest, StartingAgainBeginsWithEmptyBuffers) {
  auto device = openInput(mono48k_, 4800);
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->start().ok());
  // 150 ms is 7200 frames; the 100 ms after stop adds none.
  clock_.advanceMs(150);
  device->stop();
  clock_.advanceMs(100);
  EXPECT_EQ(device->buffers().framesWritten(), 7200);
  ASSERT_TRUE(device->start().ok());
  // Starting again zeroes the count and the buffer contents, so the crest at frame 12 reads 0.
  EXPECT_EQ(device->buffers().framesWritten(), 0);
  EXPECT_EQ(sampleAt(device->buffers().buffer(0), mono48k_, 12), 0);
  clock_.advanceMs(10);
  // 10 ms is 480 frames, and frame 12 again holds the half-scale crest, 0.5 × 32768 = 16384.
  EXPECT_EQ(device->buffers().framesWritten(), 480);
  EXPECT_EQ(sampleAt(device->buffers().buffer(0), mono48k_, 12), 16384);
}

TEST_F(SimulatedDevicesTest, MissingDevicesAndFormatsItCannotTakeAreRefused) {
  // The system has only input device 0.
  const auto missing = system_.openInput(1, mono48k_, 1000);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().text(),
            "Cannot Open Audio Device: there is no input device 1 (the input devices are numbered "
            "0 to 0)");
  const auto rate = system_.openInput(0, {12345, 1, 16}, 1000);
  ASSERT_FALSE(rate.ok());
  EXPECT_EQ(rate.error().message, "Cannot Open Audio Device");
  // More bytes than any memory holds.
  const auto memory = system_.openInput(0, mono48k_, std::int64_t{1} << 62);
  ASSERT_FALSE(memory.ok());
  EXPECT_EQ(memory.error().message, "Not enough memory");
  // 12 bits is neither of the two sample sizes.
  EXPECT_FALSE(system_.openOutput(0, {48000, 2, 12}, 1000).ok());
  // Six bytes a frame times 2^62 frames would wrap round to a small size.
  const auto wrapped = system_.openOutput(0, {48000, 2, 24}, std::int64_t{1} << 62);
  ASSERT_FALSE(wrapped.ok());
  EXPECT_EQ(wrapped.error().message, "Not enough memory");
}

TEST(SimulatedWaveInputTest, PlaysTheFileOnceAtItsOwnRateThenSilence) {
  test_support::TempDir dir;
  // Left: 50 * (i + 1); right: the negative.
  tolk::testing::writeTestWave(dir / "steps.wav", 2, 44100, 441, [](int c, std::size_t i) {
    return (c == 0 ? 50.0 : -50.0) * double(i + 1);
  });
  auto input = waveFileInput(dir / "steps.wav");
  ASSERT_TRUE(input.ok()) << input.error().text();
  ManualClock clock;
  SimulatedSoundSystem system(clock, input.value());
  // A file input takes only the file's own rate.
  const auto wrongRate = system.openInput(0, {48000, 2, 16}, 44100);
  ASSERT_FALSE(wrongRate.ok());
  EXPECT_EQ(wrongRate.error().detail, "Simulated input does not take 48000 Hz; it takes 44100 Hz");

  const SoundFormat format{44100, 2, 24};
  auto opened = system.openInput(0, format, 44100);
  ASSERT_TRUE(opened.ok());
  auto& device = *opened.value();
  ASSERT_TRUE(device.start().ok());
  clock.advanceMs(20);  // 882 frames, the file's 441 and silence
  const auto bytes = device.buffers().buffer(0);
  // 50/32768 of full scale read at 24 bits is 50 × 256.
  EXPECT_EQ(sampleAt(bytes, format, 0, 0), 50 * 256);
  EXPECT_EQ(sampleAt(bytes, format, 0, 1), -50 * 256);
  // Frame 440 holds 50 × 441 = 22050.
  EXPECT_EQ(sampleAt(bytes, format, 440, 0), 22050 * 256);
  // The frame after the file's last one is silence.
  EXPECT_EQ(sampleAt(bytes, format, 441, 0), 0);
  EXPECT_EQ(device.buffers().framesWritten(), 882);

  const auto missing = waveFileInput(dir / "none.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().detail, (dir / "none.wav").string() + ": not a wave file");
}

TEST_F(SimulatedDevicesTest, TheNullOutputPlaysItsLoopsAtTheClocksPace) {
  // A block of 4800 mono 16-bit frames is 9600 bytes.
  auto opened = system_.openOutput(kDefaultDevice, mono48k_, 4800);
  ASSERT_TRUE(opened.ok());
  OutputDevice& device = *opened.value();
  EXPECT_EQ(device.block().bytes().size(), 9600u);
  CountingListener listener;
  device.setListener(&listener);
  // Three plays of the 4800-frame block make 14400 frames.
  ASSERT_TRUE(device.start(3).ok());
  // 250 ms is 12000 frames, short of the end, so there is no event yet.
  clock_.advanceMs(250);
  EXPECT_EQ(device.block().framesPlayed(), 12000);
  EXPECT_TRUE(events(device).empty());
  // At 310 ms the clock would reach 14880 frames, but playing stops at 14400 and PlaybackDone is
  // posted once.
  clock_.advanceMs(60);
  EXPECT_EQ(device.block().framesPlayed(), 14400);
  EXPECT_EQ(events(device), (std::vector<DeviceEvent>{{Kind::PlaybackDone, 0, 14400, ""}}));
  EXPECT_EQ(listener.calls, 1);
  clock_.advanceMs(1000);
  EXPECT_EQ(device.block().framesPlayed(), 14400);
  // Closing posts DeviceClosed with the frames that were played.
  device.close();
  EXPECT_EQ(events(device), (std::vector<DeviceEvent>{{Kind::DeviceClosed, 0, 14400, ""}}));
}

}  // namespace
}  // namespace tolk
