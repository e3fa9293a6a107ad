/*
 * Tests runTolkCli end to end on wave files written into a temporary folder, which also serves as
 * the scratch folder. The fixture's run collects the exit status, both streams and how often a GUI
 * application was asked for. Tones of known frequency let the tests predict the FFT point of a
 * peak and the row of the image where the tone shows. Environment changes for the device tests go
 * through ScopedEnvironment, so each one is undone when its test ends.
 */
#include "analyzer/app/tolk_cli.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "analyzer/analysis/test_wave.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// Sets an environment variable for a test and puts the old value back.
class ScopedEnvironment {
 public:
  // Keeps the previous value, if there is one, before overwriting it. The name is held as a
  // pointer, so it must outlive the object.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    // Restores the previous value, or removes the variable when there was none before.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
  // Counts calls to the GUI starter, which the tool makes only when it needs fonts for an image.
  int guiStarts = 0;  // how often the tool asked for a GUI application
};

class TolkCliTest : public ::testing::Test {
 protected:
  CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    int guiStarts = 0;
    const int status = runTolkCli(
        args, dir_.path(), [&] { ++guiStarts; }, out, err);
    return {status, out.str(), err.str(), guiStarts};
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Channel 0 is a 1000 Hz tone and channel 1 a 3000 Hz tone, both with an amplitude of 8000.
  void tone(const std::string& name, int channels, int rateHz, std::size_t frames) {
    testing::writeTestWave(dir_ / name, channels, rateHz, frames, [=](int c, std::size_t i) {
      const double f = c == 0 ? 1000 : 3000;
      return 8000 * std::cos(2 * M_PI * f * double(i) / rateHz);
    });
  }
  // The level fields of a map log row.
  static std::vector<int> levels(const std::string& row) {
    std::vector<int> values;
    // Takes the comma-separated fields after "msec, ", skipping blank ones such as the trailing
    // carriage return.
    std::istringstream fields(row.substr(row.find("msec, ") + 6));
    std::string field;
    while (std::getline(fields, field, ',')) {
      if (field.find_first_not_of(" \r") != std::string::npos) values.push_back(std::stoi(field));
    }
    return values;
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
  test_support::TempDir dir_;
};

TEST_F(TolkCliTest, InfoPrintsTheHeaderAndAcceptsUltrasoundRates) {
  // 19200 frames at 192000 Hz is 0.1 s, and at 2 bytes per frame that is 38400 data bytes.
  tone("bat.wav", 1, 192000, 19200);
  const CliRun r = run({"info", path("bat.wav")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "format: extensible\nchannels: 1\nrate: 192000\nbits: 16\nsource bits: 16\n"
            "data bytes: 38400\nseconds: 0.100\n");
  const CliRun missing = run({"info", path("none.wav")});
  EXPECT_EQ(missing.status, 1);
  // A missing file is a refusal with exit status 1 and a single line naming the file.
  EXPECT_EQ(missing.err, "tolk-cli: " + path("none.wav") + ": Cannot Open File\n");
}

TEST_F(TolkCliTest, MapLogOfAToneHasItsPeakInTheTonesPoint) {
  tone("tone.wav", 1, 44100, 44100);
  const CliRun r = run({"analyze", path("tone.wav"), "--maplog", path("map.txt"), "--fft", "4096",
                        "--high", "8000", "--width", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto log = lines(test_support::readText(dir_ / "map.txt"));
  ASSERT_GT(log.size(), 20u);
  // The log's lines end in a carriage return, which getline keeps.
  EXPECT_EQ(log[1], std::filesystem::absolute(dir_ / "tone.wav").string() + "\r");
  // 8000 Hz × 4096 / 44100 Hz ≈ 743.0 points up to --high.
  EXPECT_EQ(log[4], "FFT Points 0 to 743 Recorded\r");
  const auto row = levels(log[15]);
  ASSERT_EQ(row.size(), 743u);
  // 1000 × 4096 / 44100 ≈ 92.9, so the peak falls at point 93.
  EXPECT_EQ(std::max_element(row.begin(), row.end()) - row.begin(), 93);
  EXPECT_NE(r.out.find("map log: " + path("map.txt")), std::string::npos);
}

TEST_F(TolkCliTest, DualStereoLogsTheLeftChannelAndRightLogsTheRight) {
  tone("two.wav", 2, 44100, 44100);
  // Dual logs channel 0, the 1000 Hz tone, at point 93. Right logs the 3000 Hz tone at 3000 × 4096
  // / 44100 ≈ 278.6, which is point 279.
  for (const auto& [channel, peak] : {std::pair{"dual", 93}, std::pair{"right", 279}}) {
    const CliRun r = run({"analyze", path("two.wav"), "--maplog", path("map.txt"), "--fft", "4096",
                          "--high", "8000", "--channel", channel});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = levels(lines(test_support::readText(dir_ / "map.txt"))[14]);
    EXPECT_EQ(std::max_element(row.begin(), row.end()) - row.begin(), peak) << channel;
  }
}

TEST_F(TolkCliTest, RefusalsNameTheFileAndTheMessage) {
  tone("bat.wav", 1, 192000, 192000);
  tone("short.wav", 1, 48000, 4096);
  tone("tone.wav", 1, 48000, 48000);
  struct Case {
    std::vector<std::string> args;
    std::string file;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"analyze", path("bat.wav"), "--maplog", path("m.txt")},
       path("m.txt"),
       "Log Not Available With Expanded Frequency Scale"},
      {{"analyze", path("short.wav"), "--fft", "4096"}, path("short.wav"), "Time Scale Too Small"},
      {{"analyze", path("bat.wav"), "--begin", "3"}, path("bat.wav"), "Improper Begin or End"},
      {{"analyze", path("tone.wav"), "--maplog", path("none/m.txt")},
       path("none/m.txt"),
       "Cannot Open File"},
  };
  // Each refusal exits with 1, and the line on err names the file the refusal concerns: the log,
  // the wave file, or the missing folder's log.
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err, "tolk-cli: " + c.file + ": " + c.message + "\n");
  }
  // A refused analysis leaves no map log behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "m.txt"));
}

TEST_F(TolkCliTest, UltrasoundFilesAreAnalysedWithAWarningAndRealFrequencies) {
  tone("bat.wav", 1, 192000, 192000);
  const CliRun r = run({"analyze", path("bat.wav"), "--image", path("bat.bmp"), "--high", "96000"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The warning must open the output, at position 0.
  EXPECT_EQ(r.out.rfind("     Sampling rate is greater than 96000 Hz.\n"
                        "File will be analyzed as UltraSound recording.\n",
                        0),
            0u);
  // 192000 Hz is shown as 48000 Hz × 4.
  EXPECT_NE(r.out.find("48000 Hz x 4"), std::string::npos);
  EXPECT_NE(r.out.find("band 0 to 96000 Hz"), std::string::npos);
}

TEST_F(TolkCliTest, WrongUsageExitsWithTwo) {
  tone("tone.wav", 1, 44100, 44100);
  // Each of these is wrong usage: no command, an unknown command, no file, an FFT size that is not
  // accepted, an unknown option, an unsupported image type, a reversed level range and a missing
  // value.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"play"},
                                             {"analyze"},
                                             {"analyze", path("tone.wav"), "--fft", "1000"},
                                             {"analyze", path("tone.wav"), "--bogus", "1"},
                                             {"analyze", path("tone.wav"), "--image", "a.png"},
                                             {"analyze", path("tone.wav"), "--levels", "90:0"},
                                             {"analyze", path("tone.wav"), "--window"}}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_NE(r.err.find("Try 'tolk-cli --help'."), std::string::npos);
  }
  EXPECT_EQ(run({"--help"}).status, 0);
}

TEST_F(TolkCliTest, ImageHasTheToneInItsRowAndScalesWithTheWidth) {
  // 96000 frames at 48000 Hz is 2 s, which a 2 s display width spreads over about the window's
  // 800-pixel width.
  tone("tone.wav", 1, 48000, 96000);
  const CliRun r = run({"analyze", path("tone.wav"), "--image", path("a.bmp"), "--display",
                        "scroll1", "--width", "2", "--font", "courier"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(path("a.bmp")));
  ASSERT_FALSE(image.isNull());
  // 2 s over the visible columns, so the whole image is about the window's width.
  EXPECT_GT(image.width(), 700);
  EXPECT_LT(image.width(), 800);
  // The tone (1000 Hz of 0 ... 6000 Hz) is the brightest row of a column in the middle.
  const int x = image.width() / 2;
  int brightest = 0;
  for (int y = 0; y < image.height(); ++y) {
    if (qGray(image.pixel(x, y)) > qGray(image.pixel(x, brightest))) brightest = y;
  }
  const double bandBottom = image.height() - 2 * 13.0;  // about two text lines
  // 1000 Hz is a sixth of the 0 ... 6000 Hz band, so the brightest row sits about a sixth of the
  // band's height above its bottom, within 12 pixels.
  EXPECT_NEAR(bandBottom - brightest, (bandBottom) / 6, 12);

  // Scaling to 1600 pixels also enlarges the height, so it ends above 800.
  const CliRun wide = run({"analyze", path("tone.wav"), "--image", path("b.jpg"), "--image-width",
                           "1600", "--quality", "80", "--dpi", "300"});
  ASSERT_EQ(wide.status, 0) << wide.err;
  const QImage jpeg(QString::fromStdString(path("b.jpg")));
  EXPECT_EQ(jpeg.width(), 1600);
  EXPECT_GT(jpeg.height(), 800);
}

TEST_F(TolkCliTest, SliceLogOfTheLinearScaleHasARowPerPoint) {
  tone("tone.wav", 1, 44100, 88200);
  const CliRun r = run({"analyze", path("tone.wav"), "--slicelog", "1500:" + path("s.txt"), "--fft",
                        "4096", "--high", "8000"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto log = lines(test_support::readText(dir_ / "s.txt"));
  // Ten header lines, then one row for each of the 743 points.
  ASSERT_EQ(log.size(), 10u + 743u);
  EXPECT_EQ(log[5], "1500 msec Event Time\r");
  // 134.58 is 12.5 × 44100 / 4096.
  EXPECT_EQ(log[22].substr(0, 15), "12    134.58   ");
  // The file lasts 2 s (88200 frames at 44100 Hz), and a slice ending at 1990 ms is refused with
  // status 1.
  const CliRun late = run({"analyze", path("tone.wav"), "--slicelog", "1990:" + path("t.txt")});
  EXPECT_EQ(late.status, 1);
}

// The same analysis is run with and without --timings; only err may differ.
TEST_F(TolkCliTest, TimingsGoToTheErrorStreamAndChangeNothingElse) {
  tone("tone.wav", 1, 48000, 96000);
  const std::vector<std::string> args = {"analyze",       path("tone.wav"), "--maplog",
                                         path("map.txt"), "--image",        path("a.bmp")};
  const CliRun plain = run(args);
  ASSERT_EQ(plain.status, 0);
  const std::string log = test_support::readText(path("map.txt"));
  const std::string image = test_support::readText(path("a.bmp"));
  std::vector<std::string> timedArgs = args;
  timedArgs.push_back("--timings");
  const CliRun timed = run(timedArgs);
  ASSERT_EQ(timed.status, 0);
  EXPECT_EQ(timed.out, plain.out);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(test_support::readText(path("map.txt")), log);
  EXPECT_EQ(test_support::readText(path("a.bmp")), image);
  const std::vector<std::string> stages = {"reading",      "scaling",  "window-fft",
                                           "power-levels", "log-text", "image-pixels",
                                           "composition",  "writing"};
  const auto errLines = lines(timed.err);
  // One line for each of the eight stages, in order, then a line for the total.
  ASSERT_EQ(errLines.size(), stages.size() + 1);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const std::string prefix = "timings: " + stages[i] + " ";
    EXPECT_EQ(errLines[i].rfind(prefix, 0), 0u) << errLines[i];
    const std::string seconds = errLines[i].substr(prefix.size());
    // The seconds must be written with a decimal point whatever the locale.
    EXPECT_NE(seconds.find('.'), std::string::npos) << "a point, whatever the locale: " << seconds;
    EXPECT_EQ(seconds.substr(seconds.size() - 2), " s");
  }
  EXPECT_EQ(errLines.back().rfind("timings: wall ", 0), 0u) << errLines.back();
  EXPECT_NE(errLines.back().find(", user "), std::string::npos);
}

// Logs alone never ask for a GUI application; an image asks exactly once.
TEST_F(TolkCliTest, OnlyAnImageNeedsAGuiApplication) {
  tone("tone.wav", 1, 44100, 44100);
  struct Case {
    std::vector<std::string> outputs;
    int guiStarts;
  };
  const Case cases[] = {
      {{"--maplog", path("map.txt")}, 0},
      {{"--slicelog", "500:" + path("slice.txt")}, 0},
      {{"--maplog", path("map.txt"), "--image", path("image.bmp")}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"analyze", path("tone.wav"), "--high", "8000"};
    args.insert(args.end(), c.outputs.begin(), c.outputs.end());
    const CliRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.guiStarts, c.guiStarts) << c.outputs[0];
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "image.bmp"));
}

TEST_F(TolkCliTest, DevicesListsNoneWithoutAServer) {
  // A JACK server by a name nobody runs.
  ScopedEnvironment api("TOLK_AUDIO_API", "jack");
  // A server name no one runs, so no JACK server can be reached.
  ScopedEnvironment server("JACK_DEFAULT_SERVER", "fs1r_no_such_server");
  const CliRun r = run({"devices"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Finding no server is not a failure: the sound system is still named, and both lists read
  // "none".
  EXPECT_EQ(r.out,
            "sound system: jack (TOLK_AUDIO_API=jack asks for it)\ninput: none\noutput: none\n");
}

TEST_F(TolkCliTest, DevicesRefusesAnUnknownSystemAndArguments) {
  ScopedEnvironment api("TOLK_AUDIO_API", "oss");
  // An unknown API in the variable is a refusal (status 1) with "devices" as the file. An extra
  // argument is wrong usage (status 2).
  const CliRun unknown = run({"devices"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err,
            "tolk-cli: devices: Cannot Open Audio Device: TOLK_AUDIO_API must be pulse, jack or "
            "alsa, not 'oss'\n");
  const CliRun extra = run({"devices", "now"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.err, "tolk-cli: devices takes no arguments\nTry 'tolk-cli --help'.\n");
}

}  // namespace
}  // namespace tolk
