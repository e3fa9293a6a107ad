// "tolk-cli scan-input" on the simulated input device and a manual clock.
#include "analyzer/app/scan_input_command.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <fstream>
#include <sstream>

#include "analyzer/app/cli_errors.h"
#include "analyzer/devices/simulated_sound_system.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// Reads every line of the file, without its newline; a file that cannot be opened gives an empty
// vector.
std::vector<std::string> lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// Returns the four bytes at offset 64 as a little-endian unsigned number, which the tests compare
// with the count of sample bytes printed for the recording. A missing or short file leaves `b`
// zeroed and returns 0.
std::uint32_t dataBytes(const std::filesystem::path& wave) {
  std::ifstream in(wave, std::ios::binary);
  in.seekg(64);
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  // The top byte is widened before the shift by 24 so that a value of 128 or more cannot land in
  // the sign bit of an int.
  return std::uint32_t(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24);
}

class ScanInputCommandTest : public ::testing::Test {
 protected:
  // Runs the command on a 1000 Hz tone at half scale, interrupted (when
  // asked) once the clock has passed `interruptAtMs`.
  std::string run(const std::vector<std::string>& args, std::int64_t interruptAtMs = -1) {
    std::ostringstream out;
    // The simulated input runs on the fixture's clock, the same one the command and the interrupt
    // check read, so the interrupt falls at a clock time rather than a wall time.
    SimulatedSoundSystem sounds(clock_, toneInput(1000, 0.5));
    const std::int64_t startMs = clock_.nowMs();
    // Measured from the clock at the start of this run, because clock_ is kept across the several
    // runs one test may make. The default of -1 never interrupts.
    const auto interrupted = [&] {
      return interruptAtMs >= 0 && clock_.nowMs() - startMs >= interruptAtMs;
    };
    // Output and error share one stream, so the returned text holds everything the command
    // printed. The GUI starter does nothing.
    runScanInputCommand(
        parseScanInputOptions(args), sounds, clock_, dir_.path(), [] {}, interrupted, out, out);
    return out.str();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  ManualClock clock_{0};
  test_support::TempDir dir_;
};

// 3 s at 8000 Hz, mono, 16 bits is 8000 × 2 × 3 = 48000 bytes, as printed and as held in the file.
TEST_F(ScanInputCommandTest, ATimedRunRecordsAndAnalysesTheCapturedStretch) {
  const std::string out =
      run({"--seconds", "3", "--rate", "8000", "--record", path("take.wav"), "--maplog",
           path("map.txt"), "--image", path("map.bmp"), "--width", "2", "--high", "4000"});
  EXPECT_NE(out.find("scan-input: Simulated input (simulated), 8000 Hz, 1 channel, 16 bits; "
                     "Scroll 2"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("run: 3.000 s, "), std::string::npos) << out;
  EXPECT_NE(out.find("recording: " + path("take.wav") + " (48000 bytes, 3.000 s)"),
            std::string::npos)
      << out;
  // The figure kept in the file must agree with the printed one.
  EXPECT_EQ(dataBytes(dir_ / "take.wav"), 48000u);
  // The display spans 2 s: "temp.wav" is the last 2 s less the allowance.
  EXPECT_NE(out.find("captured: " + path("temp.wav") + " (1.99"), std::string::npos) << out;
  const auto log = lines(dir_ / "map.txt");
  ASSERT_GT(log.size(), 100u) << out;
  EXPECT_NE(out.find("map log: " + path("map.txt")), std::string::npos) << out;
  const QImage image(QString::fromStdString(path("map.bmp")));
  EXPECT_FALSE(image.isNull()) << out;
}

// With no --seconds the run lasts until the interrupt check fires at 2500 ms of clock time.
TEST_F(ScanInputCommandTest, CtrlCEndsTheRunAndStillWritesEveryOutput) {
  const std::string out =
      run({"--rate", "8000", "--record", path("take.wav"), "--maplog", path("map.txt")}, 2500);
  // The run ends at the first step after the interrupt, within 10 ms.
  EXPECT_NE(out.find("run: 2.5"), std::string::npos) << out;
  // The reason for the end is printed after the run time.
  EXPECT_NE(out.find("s (interrupted)"), std::string::npos) << out;
  // 2.5 s at 16000 bytes per second is 40000 bytes. The extra 160 bytes is 10 ms, one step of the
  // run.
  EXPECT_GE(dataBytes(dir_ / "take.wav"), 40000u);
  EXPECT_LE(dataBytes(dir_ / "take.wav"), 40000u + 160);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "map.txt"));
  // An interrupted run leaves no half-written recording next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "take.wav.part"));
}

// With --trigger, sound is recorded only while the level is above the trigger, so no file is made
// when it never rises that high.
TEST_F(ScanInputCommandTest, ATriggerThatNeverFiresRecordsNothing) {
  // The tone is 81 dB on the internal scale; a trigger at 100 never fires.
  const std::string out =
      run({"--seconds", "2", "--rate", "8000", "--record", path("take.wav"), "--trigger", "100"});
  EXPECT_NE(out.find("recording: nothing recorded (the level never passed the trigger level)"),
            std::string::npos)
      << out;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "take.wav"));
}

// A 90 s display is longer than the 60 s capture ring. Without an output the run passes; asking
// for a map log makes it throw, and the log is not created.
TEST_F(ScanInputCommandTest, ADisplayOfMoreThanAMinuteKeepsNoCapture) {
  EXPECT_NO_THROW(run({"--seconds", "1", "--rate", "8000", "--width", "90"}));
  try {
    run({"--seconds", "1", "--rate", "8000", "--width", "90", "--maplog", path("map.txt")});
    ADD_FAILURE() << "no failure";
  } catch (const FileFailure& failure) {
    EXPECT_STREQ(failure.what(),
                 "Signal capture for analysis and playback is limited to time span of less "
                 "than 60 seconds");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "map.txt"));
}

// "1" is read as an index, and "USB" is found in one name only. "Analog" is in both names and
// "HDMI" in neither, so both throw.
TEST_F(ScanInputCommandTest, DevicesAreNamedByIndexOrAUniquePartOfTheName) {
  const std::vector<SoundDeviceInfo> devices{
      {0, "Built-in Audio Analog Stereo", "pulse", 2, {}, true},
      {1, "USB Audio Analog Stereo", "pulse", 2, {}, false}};
  EXPECT_EQ(inputDeviceNamed("1", devices), 1);
  EXPECT_EQ(inputDeviceNamed("USB", devices), 1);
  EXPECT_THROW(inputDeviceNamed("Analog", devices), FileFailure);
  EXPECT_THROW(inputDeviceNamed("HDMI", devices), FileFailure);
  try {
    // The simulated system has no device 4. The rfind at 0 checks that the message begins with the
    // given text.
    run({"--seconds", "1", "--device", "4"});
    ADD_FAILURE() << "no failure";
  } catch (const FileFailure& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("Cannot Open Audio Device", 0), 0u)
        << failure.what();
  }
}

// Each case is refused by the parser alone: a trigger without --record, a trigger below 30, a bad
// channel count, bit width or view, zero seconds, the analyze-only --begin and --slicelog, a
// missing value and an unknown option.
TEST(ScanInputOptionsTest, WrongUseIsRefused) {
  const std::vector<std::vector<std::string>> wrong{
      {"--trigger", "80"},  // without --record
      {"--record", "a.wav", "--trigger", "20"},
      {"--channels", "3"},
      {"--bits", "8"},
      {"--seconds", "0"},
      {"--begin", "1"},
      {"--slicelog", "100:a.txt"},
      {"--display", "scope3"},
      {"--record"},
      {"--loud", "1"},
  };
  for (const auto& args : wrong) {
    // Only the first argument is traced, so the trigger-of-20 case shows as "--record".
    SCOPED_TRACE(args[0]);
    EXPECT_THROW(parseScanInputOptions(args), UsageError);
  }
  // --fft and --levels are not scan-input's own options; they pass to the analyze options, and
  // "10:80" sets the level maximum to 80.
  const ScanInputOptions o = parseScanInputOptions(
      {"--display", "scope2", "--channels", "2", "--bits", "24", "--rate", "96000", "--fft", "8192",
       "--record", "a.wav", "--trigger", "75", "--levels", "10:80"});
  EXPECT_EQ(o.view, ScanView::Scope2);
  EXPECT_EQ(o.channels, 2);
  EXPECT_EQ(o.bits, 24);
  EXPECT_EQ(o.sampleRateHz, 96000u);
  EXPECT_EQ(o.analysis.session.analysis.fftSize, 8192);
  EXPECT_EQ(o.triggerLevel, 75);
  EXPECT_EQ(o.analysis.session.analysis.levelMax, 80);
}

}  // namespace
}  // namespace tolk
