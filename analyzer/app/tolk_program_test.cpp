/*
 * Drives runTolk end to end in a sandboxed environment with scripted message boxes, always with a
 * screenshot folder so that each run photographs its window and closes it by itself. The fixture's
 * run parses the arguments the way main does, starts from the temporary folder and collects error
 * output in err. The checks then read back the settings file that the closing window wrote into
 * the sandbox's program folder.
 */
#include "analyzer/app/tolk_program.h"

#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "analyzer/analysis/test_wave.h"
#include "analyzer/settings/sandbox_environment.h"
#include "analyzer/settings/settings_file.h"
#include "analyzer/settings/unusual_settings.h"
#include "analyzer/shell/scripted_ui_services.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;

// The saved settings file may differ from the saved copy in these bytes only; every other byte
// must come back unchanged after a start and close.
constexpr std::size_t kRectangleOffset = 780;
constexpr std::size_t kRectangleBytes = 16;

// A leading --screenshots takes the next argument as its folder and passes everything after it to
// the command line untouched. A --screenshots with no folder gives the usage text as the error.
TEST(TolkArguments, ScreenshotFolderThenTheCommandLine) {
  const auto plain = parseTolkArguments({"2", "0", "8000", "4", "take.wav"});
  EXPECT_FALSE(plain.screenshots);
  EXPECT_EQ(plain.commandLine, (std::vector<std::string>{"2", "0", "8000", "4", "take.wav"}));
  EXPECT_TRUE(plain.error.empty());

  const auto shots = parseTolkArguments({"--screenshots", "/tmp/shots", "take.wav"});
  EXPECT_EQ(shots.screenshots, fs::path("/tmp/shots"));
  EXPECT_EQ(shots.commandLine, std::vector<std::string>{"take.wav"});

  EXPECT_EQ(parseTolkArguments({"--screenshots"}).error, kTolkUsage);
  EXPECT_TRUE(parseTolkArguments({}).commandLine.empty());
}

class TolkProgramTest : public ::testing::Test {
 protected:
  // Every call starts a fresh run against the same sandbox, so a run loads the settings that the
  // previous run wrote on closing.
  int run(const std::vector<std::string>& args) {
    return runTolk(parseTolkArguments(args), environment, dir.path(), ui, err);
  }

  fs::path settingsFile() const { return dir / "program" / kSettingsFileName; }

  test_support::TempDir dir;
  ProgramEnvironment environment = sandboxEnvironment(dir.path());
  ScriptedUiServices ui;
  std::ostringstream err;
};

TEST_F(TolkProgramTest, AValidSettingsFileSurvivesStartAndCloseExceptTheWindowRectangle) {
  ASSERT_TRUE(saveSettingsFile(testing::unusualSettings(), {dir / "program"}).ok());
  const auto before = test_support::readBytes(settingsFile());

  // With no command line the run only shows, photographs and closes the window, so the file is
  // rewritten from the settings it loaded.
  ASSERT_EQ(run({"--screenshots", (dir / "shots").string()}), 0) << err.str();
  auto after = test_support::readBytes(settingsFile());
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= kRectangleOffset && i < kRectangleOffset + kRectangleBytes) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TolkProgramTest, TheWindowGoesBackToItsRectangleOnlyOnAScreenThatExists) {
  const struct {
    const char* name;
    int left, top, width, height;
    bool restored;
  } cases[] = {
      {"on the screen", 20, 30, 640, 480, true},
      {"on a screen no longer there", 5000, 4000, 640, 480, false},
  };
  // At 20, 30 the rectangle lies on a screen and must come back. At 5000, 4000 it lies on none, so
  // the window is centred on the primary screen instead, and the left edge saved on close stays
  // below 5000.
  for (const auto& c : cases) {
    AnalysisSettings settings = defaultSettings();
    settings.windowLeft = c.left;
    settings.windowTop = c.top;
    settings.windowWidth = c.width;
    settings.windowHeight = c.height;
    ASSERT_TRUE(saveSettingsFile(settings, {dir / "program"}).ok());
    ASSERT_EQ(run({"--screenshots", (dir / "shots").string()}), 0) << err.str();
    const AnalysisSettings after = loadSettingsFile({dir / "program"}, defaultSettings()).settings;
    EXPECT_EQ(after.windowLeft == c.left && after.windowTop == c.top, c.restored) << c.name;
    EXPECT_LT(after.windowLeft, 5000) << c.name;
  }
}

TEST_F(TolkProgramTest, ScreenshotsOfAnAnalysisFromTheCommandLine) {
  const auto wave = dir / "phrase take.wav";
  testing::writeTestWave(wave, 1, 22050, 22050 * 4, testing::testTone(8000, 1000, 22050));
  const auto shots = dir / "shots";

  // The arguments 2 0 8000 4 are mode, low Hz, high Hz and seconds, and the settings written on
  // close must hold exactly these values.
  ASSERT_EQ(run({"--screenshots", shots.string(), "2", "0", "8000", "4", wave.string()}), 0)
      << err.str();
  EXPECT_TRUE(ui.messages().empty());
  for (const char* name : {"main.png", "dialog146.png", "dialog172.png", "dialog102.png"}) {
    EXPECT_TRUE(fs::is_regular_file(shots / name)) << name;
  }
  const QImage main(QString::fromStdString((shots / "main.png").string()));
  ASSERT_FALSE(main.isNull());
  EXPECT_GT(main.width(), 500);

  const LoadedSettings written = loadSettingsFile({dir / "program"}, defaultSettings());
  ASSERT_TRUE(written.valid);
  EXPECT_EQ(written.settings.runMode, 2);
  EXPECT_EQ(written.settings.analysisLowBandLimit, 0);
  EXPECT_EQ(written.settings.analysisHighBandLimit, 8000);
  EXPECT_EQ(written.settings.analysisDisplayWidth, 4.0f);
}

TEST_F(TolkProgramTest, AModeLineThatDoesNotSuitItsFileIsAUsageMessageAndTheWindowStaysIdle) {
  const auto wave = dir / "low rate.wav";
  testing::writeTestWave(wave, 1, 8000, 8000 * 2, testing::testTone(8000, 500, 8000));

  // 6000 Hz lies above half the file's rate.
  ASSERT_EQ(run({"--screenshots", (dir / "shots").string(), "2", "0", "6000", "2", wave.string()}),
            0);
  // The usage text goes to err, but runTolk still returns the screenshot status, so the run exits
  // with 0. The rejected line must leave the run mode and the high band limit as they were.
  EXPECT_NE(err.str().find("Usage: tolk"), std::string::npos) << err.str();
  const LoadedSettings written = loadSettingsFile({dir / "program"}, defaultSettings());
  EXPECT_EQ(written.settings.runMode, 1);
  EXPECT_EQ(written.settings.analysisHighBandLimit, defaultSettings().analysisHighBandLimit);
}

}  // namespace
}  // namespace tolk
