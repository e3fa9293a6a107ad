// Real sound through real ports: a JACK server with the dummy driver, JACK
// clients of the test that play a tone or record, and the device layer in
// between through RtAudio's JACK backend.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "analyzer/devices/rtaudio_sound_system.h"
#include "test_support/jack_test_server.h"

namespace tolk {
namespace {

using Kind = DeviceEvent::Kind;
using test_support::JackTestServer;

// The test tone: 997 Hz, so no short stretch of it repeats within a second.
std::int32_t toneSample(std::int64_t frame) {
  return std::int32_t(std::lround(12000 * std::sin(2 * M_PI * 997 * double(frame) / 48000)));
}

// A JACK client of the test with one port, playing the tone or recording.
class JackPeer {
 public:
  enum class Role { Tone, Recorder };

  JackPeer(JackTestServer& server, const std::string& name, Role role)
      : role_(role), client_(server.openClient(name)), recorded_(48000 * 10) {
    port_ = jack_port_register(client_, role == Role::Tone ? "out" : "in", JACK_DEFAULT_AUDIO_TYPE,
                               role == Role::Tone ? JackPortIsOutput : JackPortIsInput, 0);
    jack_set_process_callback(client_, &JackPeer::process, this);
    jack_activate(client_);
  }
  ~JackPeer() { jack_client_close(client_); }

  jack_client_t* client() { return client_; }
  // The recording as integers: each float times 32768, which must be whole.
  std::vector<std::int32_t> recording() const {
    std::vector<std::int32_t> values;
    for (std::int64_t i = 0; i < recordedCount_.load(); ++i) {
      const double scaled = double(recorded_[std::size_t(i)]) * 32768;
      EXPECT_EQ(scaled, std::floor(scaled)) << "sample " << i << " is not a 16-bit value";
      values.push_back(std::int32_t(scaled));
    }
    return values;
  }

 private:
  static int process(jack_nframes_t frames, void* self) {
    auto& peer = *static_cast<JackPeer*>(self);
    auto* samples = static_cast<float*>(jack_port_get_buffer(peer.port_, frames));
    for (jack_nframes_t i = 0; i < frames; ++i) {
      if (peer.role_ == Role::Tone) {
        samples[i] = float(toneSample(peer.played_++)) / 32768;
      } else {
        const std::int64_t at = peer.recordedCount_.load(std::memory_order_relaxed);
        if (at < std::int64_t(peer.recorded_.size())) {
          peer.recorded_[std::size_t(at)] = samples[i];
          peer.recordedCount_.store(at + 1, std::memory_order_release);
        }
      }
    }
    return 0;
  }

  Role role_;
  jack_client_t* client_;
  jack_port_t* port_ = nullptr;
  std::int64_t played_ = 0;
  std::vector<float> recorded_;
  std::atomic<std::int64_t> recordedCount_{0};
};

std::int32_t sampleAt(std::span<const std::uint8_t> bytes, int bits, std::int64_t frame) {
  const std::size_t pos = std::size_t(frame) * std::size_t(bits / 8);
  if (bits == 24)
    return std::int32_t(std::uint32_t(bytes[pos]) << 8 | std::uint32_t(bytes[pos + 1]) << 16 |
                        std::uint32_t(bytes[pos + 2]) << 24) >>
           8;
  return std::int16_t(std::uint16_t(bytes[pos] | bytes[pos + 1] << 8));
}

// Where `stretch` (at least 64 values) starts in `reference`, or nothing.
std::optional<std::size_t> offsetIn(const std::vector<std::int32_t>& reference,
                                    const std::vector<std::int32_t>& stretch) {
  const auto found =
      std::search(reference.begin(), reference.end(), stretch.begin(), stretch.begin() + 64);
  if (found == reference.end()) return std::nullopt;
  return std::size_t(found - reference.begin());
}

// The tone as a capture of `bits` holds it, frames 0 ... count - 1.
std::vector<std::int32_t> toneAsCaptured(int bits, std::size_t count) {
  std::vector<std::int32_t> tone(count);
  for (std::size_t i = 0; i < count; ++i)
    tone[i] = toneSample(std::int64_t(i)) * (bits == 24 ? 256 : 1);
  return tone;
}

class CountingListener : public DeviceEventListener {
 public:
  void deviceEventsWaiting() override { ++calls; }
  std::atomic<int> calls{0};
};

class JackAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
    server_.emplace();
  }

  static int indexOf(const std::vector<SoundDeviceInfo>& devices, const std::string& name) {
    for (const auto& device : devices)
      if (device.name == name) return device.index;
    ADD_FAILURE() << "no device " << name;
    return 0;
  }

  // Runs the capture until `frames` frames have come through the buffers,
  // taking each full buffer as the owner does and handing it back. Returns
  // the captured stream, shorter when the capture stalled.
  static std::vector<std::int32_t> capture(InputDevice& device, std::int64_t frames,
                                           const std::function<void()>& midway = {}) {
    std::vector<std::int32_t> stream;
    // The run has 20 s to deliver, counted again after the midway action,
    // which may wait for the server (its client timeout is 5 s per client).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    CaptureBuffers& buffers = device.buffers();
    bool midwayDone = !midway;
    while (std::int64_t(stream.size()) < frames && std::chrono::steady_clock::now() < deadline) {
      for (DeviceEvent event; device.poll(event);) {
        EXPECT_EQ(event.kind, Kind::BufferFull) << event.message;
        if (event.kind != Kind::BufferFull) return stream;
        EXPECT_EQ(event.buffer, int((stream.size() / std::size_t(buffers.framesPerBuffer())) % 2));
        for (std::int64_t i = 0; i < buffers.framesPerBuffer(); ++i)
          stream.push_back(
              sampleAt(buffers.buffer(event.buffer), device.format().bitsPerSample, i));
        buffers.handBack(event.buffer);
      }
      if (!midwayDone && std::int64_t(stream.size()) >= frames / 4) {
        midway();
        midwayDone = true;
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return stream;
  }

  // Checks that from its first sound on the stream is the tone, sample for
  // sample; returns where in the tone it began.
  static std::size_t expectTone(const std::vector<std::int32_t>& stream, int bits) {
    const auto first = std::find_if(stream.begin(), stream.end(), [](std::int32_t v) { return v; });
    EXPECT_LT(first - stream.begin(), 12000) << "the tone arrived late";
    if (stream.end() - first < 64) return 0;
    const std::vector<std::int32_t> heard(first, stream.end());
    const auto tone = toneAsCaptured(bits, 48000 + heard.size());
    const auto offset = offsetIn(tone, heard);
    EXPECT_TRUE(offset.has_value()) << "the captured sound is not the tone";
    if (!offset) return 0;
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) mismatches += heard[i] != tone[*offset + i];
    EXPECT_EQ(mismatches, 0u) << "of " << heard.size() << " samples";
    return *offset;
  }

  std::optional<JackTestServer> server_;
  RtAudioSoundSystem system_{AudioApi::Jack};
};

TEST_F(JackAudioTest, ListsTheClientsWithPortsAsNumberedDevices) {
  JackPeer tone(*server_, "tone", JackPeer::Role::Tone);
  JackPeer recorder(*server_, "recorder", JackPeer::Role::Recorder);
  EXPECT_EQ(system_.api(), "jack");
  const auto inputs = system_.inputDevices();
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].name, "system");
  EXPECT_EQ(inputs[0].channels, 2);
  EXPECT_EQ(inputs[0].sampleRatesHz, std::vector<std::uint32_t>{48000});
  EXPECT_TRUE(inputs[0].isDefault);
  EXPECT_EQ(inputs[1].name, "tone");
  EXPECT_EQ(inputs[1].index, 1);
  EXPECT_EQ(inputs[1].channels, 1);
  EXPECT_FALSE(inputs[1].isDefault);
  const auto outputs = system_.outputDevices();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].name, "system");
  EXPECT_EQ(outputs[1].name, "recorder");
  EXPECT_EQ(outputs[1].api, "jack");

  // Tolk's own capture client has ports too, but is no device.
  auto capture = system_.openInput(1, {48000, 1, 16}, 4800);
  ASSERT_TRUE(capture.ok()) << capture.error().text();
  ASSERT_TRUE(capture.value()->start().ok());
  EXPECT_EQ(system_.outputDevices().size(), 2u);
  EXPECT_EQ(system_.inputDevices().size(), 2u);
}

TEST_F(JackAudioTest, CapturesAToneSampleForSampleThroughBothBuffers) {
  JackPeer tone(*server_, "tone", JackPeer::Role::Tone);
  for (const int bits : {16, 24}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    auto opened = system_.openInput(indexOf(system_.inputDevices(), "tone"),
                                    {48000, 1, std::uint16_t(bits)}, 12000);
    ASSERT_TRUE(opened.ok()) << opened.error().text();
    InputDevice& device = *opened.value();
    CountingListener listener;
    device.setListener(&listener);
    ASSERT_TRUE(device.start().ok());
    const auto stream = capture(device, 60000);
    EXPECT_GE(stream.size(), 60000u) << "the capture stalled";
    device.close();
    // Five full buffers; the owner was woken for them from the device's side.
    EXPECT_GE(listener.calls.load(), 1);
    device.setListener(nullptr);
    EXPECT_EQ(device.buffers().framesDropped(), 0);
    expectTone(stream, bits);
    DeviceEvent last;
    while (device.poll(last)) {
    }
    EXPECT_EQ(last.kind, Kind::DeviceClosed);
    EXPECT_GE(last.frames, std::int64_t(stream.size()));
  }
}

TEST_F(JackAudioTest, PlaysItsBlockIntoAJackClientSampleForSample) {
  JackPeer recorder(*server_, "recorder", JackPeer::Role::Recorder);
  auto opened =
      system_.openOutput(indexOf(system_.outputDevices(), "recorder"), {48000, 1, 16}, 24000);
  ASSERT_TRUE(opened.ok()) << opened.error().text();
  OutputDevice& device = *opened.value();
  std::vector<std::int32_t> played;
  auto bytes = device.block().bytes();
  for (std::size_t i = 0; i < 24000; ++i) {
    const auto value = std::uint16_t(toneSample(std::int64_t(i)));
    bytes[2 * i] = std::uint8_t(value);
    bytes[2 * i + 1] = std::uint8_t(value >> 8);
    played.push_back(toneSample(std::int64_t(i)));
  }
  played.insert(played.end(), played.begin(), played.end());  // two loops
  played.resize(played.size() + 24000, 0);                    // then silence

  ASSERT_TRUE(device.start(2).ok());
  DeviceEvent done;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!device.poll(done) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(done.kind, Kind::PlaybackDone);
  EXPECT_EQ(done.frames, 48000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last periods arrive
  device.close();

  const auto heard = recorder.recording();
  const auto first = std::find_if(heard.begin(), heard.end(), [](std::int32_t v) { return v; });
  ASSERT_GE(heard.end() - first, 48000);
  const std::vector<std::int32_t> sound(first, first + 48000);
  const auto offset = offsetIn(played, sound);
  ASSERT_TRUE(offset.has_value()) << "the recorder did not get the block";
  EXPECT_LT(*offset, 6000u) << "the start was lost before the ports were connected";
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < sound.size(); ++i) mismatches += sound[i] != played[*offset + i];
  EXPECT_EQ(mismatches, 0u);
}

// jackd2 in synchronous mode can stop answering for good when, under heavy
// load, RtAudio's client gives up its cycle at the period change and
// deactivates itself from its own audio thread. That is the server's fault,
// not the capture's, and libjack cannot close the clients of a server that
// hangs or is killed. So the capture runs in a child process of its own,
// which says when the server stopped answering and kills it; the test then
// tries again in a fresh child with a fresh server. Under the load of the
// whole test suite the server has hung twice in a row, so it gets four tries.
constexpr const char* kPeriodChangeChild = "TOLK_PERIOD_CHANGE_CHILD";
constexpr int kServerStoppedAnswering = 77;
constexpr int kPeriodChangeTries = 4;

TEST_F(JackAudioTest, ACaptureGoesOnWhenTheServerChangesItsPeriod) {
  if (std::getenv(kPeriodChangeChild) == nullptr) {
    ::setenv(kPeriodChangeChild, "1", 1);
    std::string output;
    int status = 0;
    for (int attempt = 1; attempt <= kPeriodChangeTries; ++attempt) {
      const std::string command =
          "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
          "' --gtest_filter=JackAudioTest.ACaptureGoesOnWhenTheServerChangesItsPeriod 2>&1";
      FILE* child = ::popen(command.c_str(), "r");
      ASSERT_NE(child, nullptr);
      output.clear();
      char chunk[4096];
      for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, child)) > 0;)
        output.append(chunk, n);
      status = ::pclose(child);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != kServerStoppedAnswering) break;
      std::cerr << "the JACK server stopped answering after the period change; once more\n";
    }
    ::unsetenv(kPeriodChangeChild);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return;
  }

  JackPeer tone(*server_, "tone", JackPeer::Role::Tone);
  auto opened = system_.openInput(indexOf(system_.inputDevices(), "tone"), {48000, 1, 16}, 12000);
  ASSERT_TRUE(opened.ok()) << opened.error().text();
  InputDevice& device = *opened.value();
  ASSERT_TRUE(device.start().ok());
  std::chrono::steady_clock::duration periodChange{};
  const auto stream = capture(device, 96000, [&] {
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(jack_set_buffer_size(tone.client(), 1024), 0);
    periodChange = std::chrono::steady_clock::now() - begun;
  });
  if (stream.size() < 96000u && !server_->answers(std::chrono::seconds(5))) {
    std::cout << "the JACK server stopped answering; it said:\n" << server_->log() << std::flush;
    server_->killHung();
    std::_Exit(kServerStoppedAnswering);
  }
  ASSERT_GE(stream.size(), 96000u)
      << "the capture stalled; the period change took "
      << std::chrono::duration_cast<std::chrono::milliseconds>(periodChange).count()
      << " ms; the server said:\n"
      << server_->log();
  EXPECT_EQ(jack_get_buffer_size(tone.client()), 1024u);
  // The run went on: its last quarter second is the tone again.
  expectTone({stream.end() - 12000, stream.end()}, 16);
}

TEST_F(JackAudioTest, RefusesAMissingDeviceAndARateTheServerDoesNotRun) {
  const auto missing = system_.openInput(5, {48000, 1, 16}, 1000);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().text(),
            "Cannot Open Audio Device: there is no input device 5 (the input devices are numbered "
            "0 to 0)");
  const auto rate = system_.openOutput(kDefaultDevice, {44100, 2, 16}, 1000);
  ASSERT_FALSE(rate.ok());
  EXPECT_EQ(rate.error().text(),
            "Cannot Open Audio Device: system does not take 44100 Hz; it takes 48000 Hz");
}

}  // namespace
}  // namespace tolk
