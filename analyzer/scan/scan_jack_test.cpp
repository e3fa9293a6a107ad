// Real sound through real ports: a JACK server with the dummy driver, a JACK
// client of the test playing a tone into Tolk's input through RtAudio's JACK
// backend, and the Scan Input engine on the real clock.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>

#include "analyzer/devices/rtaudio_sound_system.h"
#include "analyzer/devices/steady_clock.h"
#include "analyzer/scan/scan_input_engine.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using test_support::JackTestServer;

// 997 Hz, so no short stretch of the tone repeats within a second.
std::int16_t toneSample(std::int64_t frame, int amplitude) {
  return std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * 997 * double(frame) / 48000)));
}

// A JACK client with one output port playing the tone at an amplitude the
// test may change (0 is silence); the tone's phase runs on regardless.
class TonePeer {
 public:
  TonePeer(JackTestServer& server, int amplitude)
      : client_(server.openClient("tone")), amplitude_(amplitude) {
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &TonePeer::process, this);
    jack_activate(client_);
  }
  ~TonePeer() { jack_client_close(client_); }
  void setAmplitude(int amplitude) { amplitude_.store(amplitude); }

 private:
  static int process(jack_nframes_t frames, void* self) {
    auto& peer = *static_cast<TonePeer*>(self);
    auto* samples = static_cast<float*>(jack_port_get_buffer(peer.port_, frames));
    const int amplitude = peer.amplitude_.load();
    for (jack_nframes_t i = 0; i < frames; ++i)
      samples[i] = float(toneSample(peer.played_++, amplitude)) / 32768;
    return 0;
  }

  jack_client_t* client_;
  jack_port_t* port_ = nullptr;
  std::atomic<int> amplitude_;
  std::int64_t played_ = 0;
};

struct SeenColumn {
  std::int64_t timeMs;
  int loudestRow;
};

class RowLog : public ColumnSink {
 public:
  explicit RowLog(Clock& clock) : clock_(clock) {}
  void column(const Column& column) override {
    const auto& rows = column.channels[0].rowLevels;
    seen.push_back(
        {clock_.nowMs(), int(std::max_element(rows.begin(), rows.end()) - rows.begin())});
  }
  std::vector<SeenColumn> seen;

 private:
  Clock& clock_;
};

std::vector<std::int16_t> waveSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples;
  for (std::size_t at = 68; at + 1 < bytes.size(); at += 2)
    samples.push_back(std::int16_t(bytes[at] | bytes[at + 1] << 8));
  return samples;
}

class ScanJackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
    server_.emplace();
  }

  // 48000 Hz mono, FFT 4096 with a window as long, 10 ms columns, 64 linear
  // rows of 93.75 Hz from 0 to 6000 Hz: the 997 Hz tone is row 10.
  ScanInputSettings settings() {
    ScanInputSettings s;
    const auto inputs = sounds_.inputDevices();
    const auto tone = std::find_if(inputs.begin(), inputs.end(),
                                   [](const SoundDeviceInfo& d) { return d.name == "tone"; });
    EXPECT_NE(tone, inputs.end());
    s.deviceIndex = tone == inputs.end() ? 0 : tone->index;
    s.format = {48000, 1, 16};
    s.columns.fftSize = 4096;
    s.columns.sampleRateHz = 48000;
    s.columns.windowMs = 1000.0f * 4096 / 48000;
    s.columns.msPerColumn = 10;
    s.columns.rows.rowCount = 64;
    s.columns.rows.highHz = 6000;
    s.displayColumns = 700;
    return s;
  }

  // Runs the engine on the real clock for `ms`, calling `at(msIntoRun)` between steps.
  void run(ScanInputEngine& engine, std::int64_t ms,
           const std::function<void(std::int64_t)>& at = {}) {
    while (!engine.finished() && clock_.nowMs() - engine.runStartMs() < ms) {
      if (at) at(clock_.nowMs() - engine.runStartMs());
      clock_.sleepMs(engine.step().waitMs);
    }
    engine.requestStop();
    while (!engine.finished()) engine.step();
  }

  std::unique_ptr<ScanInputEngine> start(const ScanInputSettings& s, RowLog* log) {
    std::vector<ColumnSink*> sinks;
    if (log) sinks.push_back(log);
    auto started = ScanInputEngine::start(s, sounds_, clock_, sinks);
    if (auto* failure = std::get_if<ScanMessage>(&started)) {
      ADD_FAILURE() << failure->text;
      return nullptr;
    }
    return std::move(std::get<0>(started));
  }

  std::optional<JackTestServer> server_;
  RtAudioSoundSystem sounds_{AudioApi::Jack};
  SteadyClock clock_;
  test_support::TempDir dir_;
};

TEST_F(ScanJackTest, LiveColumnsPutTheToneInItsRow) {
  TonePeer tone(*server_, 12000);
  RowLog log(clock_);
  auto engine = start(settings(), &log);
  ASSERT_TRUE(engine);
  run(*engine, 3000);
  EXPECT_TRUE(engine->takeMessages().empty());
  // Once the tone fills the block (after the first second, to be safe).
  std::size_t counted = 0;
  std::size_t inRow = 0;
  for (const SeenColumn& column : log.seen) {
    if (column.timeMs - engine->runStartMs() < 1000) continue;
    ++counted;
    inRow += column.loudestRow == 10;
  }
  EXPECT_GT(counted, 100u) << "the run showed too few columns";
  EXPECT_EQ(inRow, counted);
}

TEST_F(ScanJackTest, TheRecordingHoldsTheTonesSamples) {
  TonePeer tone(*server_, 12000);
  ScanInputSettings s = settings();
  s.recordMode = RecordMode::On;
  s.recordFile = dir_ / "take.wav";
  auto engine = start(s, nullptr);
  ASSERT_TRUE(engine);
  ASSERT_FALSE(engine->save());
  run(*engine, 5000);  // over one full buffer and into the next
  const auto samples = waveSamples(s.recordFile);
  ASSERT_GT(samples.size(), 4u * 48000) << "the whole run, less the start of the ports";
  const auto first =
      std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_LT(first - samples.begin(), 48000) << "the tone arrived late";
  // The tone's phase where it starts being heard, then every sample.
  const auto matchesFrom = [&](std::int64_t phase) {
    for (std::int64_t i = 0; i < 64; ++i)
      if (first[i] != toneSample(phase + i, 12000)) return false;
    return true;
  };
  std::int64_t phase = 0;
  while (phase < 48000 && !matchesFrom(phase)) ++phase;
  if (phase == 48000) phase = -1;
  ASSERT_GE(phase, 0) << "the recording is not the tone";
  std::size_t mismatches = 0;
  for (auto at = first; at != samples.end(); ++at)
    mismatches += *at != toneSample(phase + (at - first), 12000);
  EXPECT_EQ(mismatches, 0u) << "of " << samples.end() - first;
}

TEST_F(ScanJackTest, ATriggerRecordingStartsWithTheSoundAndEndsTwoSecondsAfterIt) {
  // Silence, 3 s of a tone at 81 dB on the internal scale, silence; a
  // trigger level of 78 records the tone and 2 s after it.
  TonePeer tone(*server_, 0);
  ScanInputSettings s = settings();
  s.recordMode = RecordMode::Trigger;
  s.recordFile = dir_ / "trigger.wav";
  s.triggerLevel = 78;
  auto engine = start(s, nullptr);
  ASSERT_TRUE(engine);
  bool sounding = false;
  bool ended = false;
  run(*engine, 8500, [&](std::int64_t ms) {
    if (!sounding && !ended && ms >= 1500) {
      tone.setAmplitude(16384);
      sounding = true;
    } else if (sounding && ms >= 4500) {
      tone.setAmplitude(0);
      sounding = false;
      ended = true;
    }
  });
  const auto samples = waveSamples(s.recordFile);
  const double seconds = samples.size() / 48000.0;
  EXPECT_GT(seconds, 4.4);
  EXPECT_LT(seconds, 5.3);
  ASSERT_GT(samples.size(), 48000u);
  // The recording begins inside the tone and ends in silence.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.begin() + 4800,
                          [](std::int16_t v) { return std::abs(v) > 15000; }));
  EXPECT_TRUE(
      std::all_of(samples.end() - 48000, samples.end(), [](std::int16_t v) { return v == 0; }));
}

}  // namespace
}  // namespace tolk
