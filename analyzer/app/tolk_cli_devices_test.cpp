/*
 * Runs "devices" and "scan-input" against a private JACK test server, skipping every test when no
 * server can be started. Each test registers its own client ports on the server, sets
 * TOLK_AUDIO_API to jack, and calls runTolkCli with in-memory streams. The variable is cleared
 * again in TearDown.
 */
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "analyzer/app/tolk_cli.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using test_support::JackTestServer;

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Uses a fresh scratch folder for each call. The GUI starter fails the test, because listing
// devices must never ask for a GUI application.
CliRun run(const std::vector<std::string>& args) {
  test_support::TempDir scratch;
  std::ostringstream out;
  std::ostringstream err;
  const int status = runTolkCli(
      args, scratch.path(), [] { ADD_FAILURE() << "listing devices needs no GUI application"; },
      out, err);
  return {status, out.str(), err.str()};
}

class TolkCliDevicesJackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
  }
  // Cleared even when a test failed early, so the choice of jack does not leak into later tests.
  void TearDown() override { ::unsetenv("TOLK_AUDIO_API"); }
};

// A client with one output port shows up as input device 1 with 1 channel, after the server's own
// system device.
TEST_F(TolkCliDevicesJackTest, ListsTheJackServersDevicesWithTheirNumbers) {
  JackTestServer server;
  jack_client_t* mic = server.openClient("mic");
  jack_port_register(mic, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_activate(mic);
  ::setenv("TOLK_AUDIO_API", "jack", 1);
  const CliRun r = run({"devices"});
  // The client is closed only after the listing, so it is still registered while the devices are
  // listed.
  jack_client_close(mic);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "sound system: jack (TOLK_AUDIO_API=jack asks for it)\n"
            "input 0: system (jack), 2 channels, 48000 Hz, default\n"
            "input 1: mic (jack), 1 channel, 48000 Hz\n"
            "output 0: system (jack), 2 channels, 48000 Hz, default\n");
}

TEST_F(TolkCliDevicesJackTest, ScanInputCapturesRecordsAndAnalysesAJackClientsSound) {
  JackTestServer server;
  jack_client_t* mic = server.openClient("mic");
  jack_port_t* port = jack_port_register(mic, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  // A 1000 Hz square wave at a quarter of full scale.
  jack_set_process_callback(
      mic,
      [](jack_nframes_t frames, void* arg) {
        // The capture-less lambda becomes a C callback; the port arrives through arg.
        auto* samples =
            static_cast<float*>(jack_port_get_buffer(static_cast<jack_port_t*>(arg), frames));
        // Static, so the count of samples played carries over from one callback to the next and
        // keeps the wave continuous.
        static std::int64_t played = 0;
        for (jack_nframes_t i = 0; i < frames; ++i)
          samples[i] = (played++ / 24) % 2 ? 0.25f : -0.25f;
        return 0;
      },
      port);
  jack_activate(mic);
  ::setenv("TOLK_AUDIO_API", "jack", 1);
  test_support::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // "mic" is a part of only one device name, so it selects this client. The scratch folder is dir,
  // so temp.wav lands there too.
  const int status = runTolkCli(
      {"scan-input", "--device", "mic", "--seconds", "2.5", "--record", (dir / "take.wav").string(),
       "--maplog", (dir / "map.txt").string()},
      dir.path(), [] {}, out, err);
  jack_client_close(mic);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_NE(out.str().find("scan-input: mic (jack), 48000 Hz, 1 channel, 16 bits; Scroll 2"),
            std::string::npos)
      << out.str();
  // The whole run, less what the ports took to start moving sound.
  const std::string recording = "recording: " + (dir / "take.wav").string() + " (";
  const auto at = out.str().find(recording);
  ASSERT_NE(at, std::string::npos) << out.str();
  long bytes = 0;
  const std::string text = out.str().substr(at + recording.size());
  // from_chars stops at the blank after the number, so bytes holds the printed count.
  std::from_chars(text.data(), text.data() + text.size(), bytes);
  // The upper bound is the full 2.5 s at 96000 bytes per second, 240000 bytes. The lower bound,
  // 192000 bytes or 2 s, leaves up to 0.5 s for the ports to start.
  EXPECT_GT(bytes, 2 * 96000) << out.str();
  EXPECT_LE(bytes, 240000) << out.str();
  EXPECT_NE(out.str().find("map log: " + (dir / "map.txt").string()), std::string::npos)
      << out.str();
  EXPECT_TRUE(std::filesystem::exists(dir / "temp.wav"));
}

}  // namespace
}  // namespace tolk
