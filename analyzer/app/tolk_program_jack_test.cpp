#include <gtest/gtest.h>
#include <jack/jack.h>

#include <QImage>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "analyzer/app/tolk_program.h"
#include "analyzer/settings/sandbox_environment.h"
#include "analyzer/settings/settings_file.h"
#include "analyzer/shell/scripted_ui_services.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;
using test_support::JackTestServer;

// A JACK client playing a 1000 Hz square wave at a quarter of full scale,
// which joins its output to Tolk's capture ports as soon as they appear.
class ToneIntoTolk {
 public:
  explicit ToneIntoTolk(JackTestServer& server) : client_(server.openClient("mic")) {
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &ToneIntoTolk::process, this);
    jack_activate(client_);
    connector_ = std::thread([this] {
      while (!quit_) {
        if (const char** ports =
                jack_get_ports(client_, "^tolk-input:", nullptr, JackPortIsInput)) {
          for (const char** port = ports; *port != nullptr; ++port)
            if (jack_connect(client_, "mic:out", *port) == 0) connected_ = true;
          jack_free(ports);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  ~ToneIntoTolk() {
    quit_ = true;
    connector_.join();
    jack_client_close(client_);
  }

  bool connected() const { return connected_; }

 private:
  static int process(jack_nframes_t frames, void* self) {
    auto& tone = *static_cast<ToneIntoTolk*>(self);
    auto* samples = static_cast<float*>(jack_port_get_buffer(tone.port_, frames));
    for (jack_nframes_t i = 0; i < frames; ++i)
      samples[i] = (tone.played_++ / 24) % 2 ? 0.25f : -0.25f;
    return 0;
  }

  jack_client_t* client_;
  jack_port_t* port_ = nullptr;
  std::int64_t played_ = 0;
  std::atomic<bool> quit_{false};
  std::atomic<bool> connected_{false};
  std::thread connector_;
};

class TolkProgramJackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
    ::setenv("TOLK_AUDIO_API", "jack", 1);
    environment = sandboxEnvironment(dir.path());
  }
  void TearDown() override { ::unsetenv("TOLK_AUDIO_API"); }

  // `tolk --screenshots` of a live Scroll 2 run of 0 ... 5000 Hz; its main window.
  QImage liveScreenshot(const std::string& shotsName) {
    const auto shots = dir / shotsName;
    std::ostringstream err;
    const int status =
        runTolk(parseTolkArguments({"--screenshots", shots.string(), "8", "0", "5000", "4"}),
                environment, dir.path(), ui, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(ui.messages().empty());
    return QImage(QString::fromStdString((shots / "main.png").string()));
  }

  test_support::TempDir dir;
  ProgramEnvironment environment;
  ScriptedUiServices ui;
};

// The rows of `a` in which at least `count` pixels differ from `b`.
int rowsDifferingIn(const QImage& a, const QImage& b, int count) {
  int rows = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    int differing = 0;
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      differing += a.pixel(x, y) != b.pixel(x, y);
    rows += differing >= count;
  }
  return rows;
}

TEST_F(TolkProgramJackTest, ALiveRunFromTheCommandLineShowsWhatTheInputHears) {
  JackTestServer server;
  // The server's own capture ports are silent.
  const QImage silent = liveScreenshot("silent");
  ASSERT_FALSE(silent.isNull());

  QImage heard;
  {
    ToneIntoTolk tone(server);
    heard = liveScreenshot("heard");
    EXPECT_TRUE(tone.connected());
  }
  ASSERT_FALSE(heard.isNull());
  ASSERT_EQ(heard.size(), silent.size());
  // The tone and its odd harmonics scroll across the image as lines, and its
  // waveform fills the strip: whole rows change, not just a readout's text.
  EXPECT_GE(rowsDifferingIn(heard, silent, heard.width() / 3), 3);

  // The window closed through its normal path, ending the run, and its
  // settings remember the Scroll 2 run.
  const LoadedSettings written = loadSettingsFile({dir / "program"}, defaultSettings());
  ASSERT_TRUE(written.valid);
  EXPECT_EQ(written.settings.runMode, 2);
}

}  // namespace
}  // namespace tolk
