/*
 * Tests the settings file against real folders. It checks saving to the first folder that takes
 * the file, loading from the first that holds a full image, setting wrong-sized files aside,
 * refusing links, and both branches of recovery. Each test gets a fresh temporary directory
 * holding two folders, "program" searched before "config".
 */
#include "analyzer/settings/settings_file.h"

#include <gtest/gtest.h>

#include "analyzer/settings/settings_image.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::writeBytes;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Both folders exist beforehand, so only the test that asks for it exercises folder creation.
  SettingsFileTest() {
    fs::create_directories(first());
    fs::create_directories(second());
  }
  fs::path first() const { return dir_ / "program"; }
  fs::path second() const { return dir_ / "config"; }
  std::vector<fs::path> folders() const { return {first(), second()}; }

  // Settings with a calibration date and offset, a valid level pair and a marker, so loaded values
  // can be compared field by field.
  static AnalysisSettings calibrated() {
    AnalysisSettings s;
    s.splCalDate = "5/6/2026";
    s.splCalOffset = 94;
    s.levelMin = 40;
    s.levelMax = 100;
    s.marker1Freq = 1000;
    return s;
  }

  test_support::TempDir dir_;
};

TEST_F(SettingsFileTest, SavedSettingsLoadBackFromTheFirstFolder) {
  const SaveResult saved = saveSettingsFile(calibrated(), folders());
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.file, first() / "tolk16.ini");
  // Exactly one settings image long.
  EXPECT_EQ(fs::file_size(saved.file), 17476u);
  // Only the target may remain; a leftover temporary file would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(first()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";

  const LoadedSettings loaded = loadSettingsFile(folders(), AnalysisSettings{});
  ASSERT_TRUE(loaded.valid);
  EXPECT_EQ(loaded.file, first() / "tolk16.ini");
  EXPECT_EQ(loaded.settings.splCalOffset, 94);
  EXPECT_EQ(loaded.settings.levelMin, 40);
  EXPECT_EQ(loaded.settings.marker1Freq, 1000);
}

TEST_F(SettingsFileTest, AValidFileSurvivesALoadAndSaveByteForByte) {
  AnalysisSettings stored = calibrated();
  stored.reserved820 = 0x0BADCAFE;  // carried through unchanged
  stored.controlsMode = ids::kUltrasoundControls;
  stored.freqScaleMultiplier = 12;
  stored.userPalette[17] = 200;
  stored.stereoResponse[2047] = -3.5f;
  // Written as raw bytes, so the load reads a file that saveSettingsFile did not produce.
  const auto image = encodeSettingsImage(stored);
  writeBytes(first() / "tolk16.ini", image);

  const LoadedSettings loaded = loadSettingsFile(folders(), AnalysisSettings{});
  ASSERT_TRUE(loaded.valid);
  ASSERT_TRUE(saveSettingsFile(loaded.settings, {second()}).ok());
  // Loading then saving to the other folder must give back the same bytes, including the reserved
  // word, the palette entry and the last stereo point.
  EXPECT_EQ(readBytes(second() / "tolk16.ini"), image);
}

TEST_F(SettingsFileTest, WrongSizedFilesAreSetAsideAndTheNextFolderIsTried) {
  // One byte short and one byte long of the image size; both must be set aside.
  for (const std::size_t size : {std::size_t{17475}, std::size_t{17477}}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> wrong(size, 0x5A);
    // An older .bad copy exists first to show that the rename replaces it.
    writeBytes(first() / "tolk16.ini.bad", {1, 2, 3});
    writeBytes(first() / "tolk16.ini", wrong);
    // With no file in the second folder the load must end in defaults.
    fs::remove(second() / "tolk16.ini");

    const LoadedSettings defaults = loadSettingsFile(folders(), AnalysisSettings{});
    EXPECT_FALSE(defaults.valid);
    // 90 is the uncalibrated top level and 6000 the defaults' high band limit.
    EXPECT_EQ(defaults.settings.levelMax, 90);
    EXPECT_EQ(defaults.settings.highBandLimit, 6000);
    EXPECT_FALSE(fs::exists(first() / "tolk16.ini"));
    EXPECT_EQ(readBytes(first() / "tolk16.ini.bad"), wrong) << "the older copy is replaced";
    ASSERT_EQ(defaults.setAside.size(), 1u);

    // The wrong-sized file is recreated and a valid image put in the second folder: the first is
    // set aside again and the second is read.
    writeBytes(first() / "tolk16.ini", wrong);
    writeBytes(second() / "tolk16.ini", encodeSettingsImage(calibrated()));
    const LoadedSettings fromSecond = loadSettingsFile(folders(), AnalysisSettings{});
    EXPECT_TRUE(fromSecond.valid);
    EXPECT_EQ(fromSecond.file, second() / "tolk16.ini");
    EXPECT_EQ(fromSecond.settings.splCalOffset, 94);
  }
}

TEST_F(SettingsFileTest, ALinkIsNotFollowedWhenReading) {
  writeBytes(dir_ / "elsewhere.ini", encodeSettingsImage(calibrated()));
  fs::create_symlink(dir_ / "elsewhere.ini", first() / "tolk16.ini");
  // The link targets a valid image, yet the folder reads as holding no file.
  EXPECT_FALSE(loadSettingsFile({first()}, AnalysisSettings{}).valid);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenLeavesItsFileAndTheNextTakesIt) {
  // A plain file where the folder should be: nothing can be created in it.
  const fs::path blocked = dir_ / "blocked";
  // A one-byte file sits at the folder path, so neither the folder nor a temporary file can be
  // created there.
  writeBytes(blocked, {9});
  const SaveResult saved = saveSettingsFile(calibrated(), {blocked, second()});
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.file, second() / "tolk16.ini");
  // The folder that failed keeps its contents untouched.
  EXPECT_EQ(readBytes(blocked), std::vector<std::uint8_t>{9});

  // With only the blocked path, the save fails and says why.
  const SaveResult nowhere = saveSettingsFile(calibrated(), {blocked});
  EXPECT_FALSE(nowhere.ok());
  EXPECT_FALSE(nowhere.error.empty());
}

TEST_F(SettingsFileTest, SavingReplacesTheOldFileWholeAndCreatesAMissingFolder) {
  // Two levels below the temporary directory, neither of which exists yet.
  const fs::path fresh = dir_ / "new" / "veltrix";
  ASSERT_TRUE(saveSettingsFile(AnalysisSettings{}, {fresh}).ok());
  // The second save replaces the first, so the file matches only the second image.
  ASSERT_TRUE(saveSettingsFile(calibrated(), {fresh}).ok());
  EXPECT_EQ(readBytes(fresh / "tolk16.ini"), encodeSettingsImage(calibrated()));
}

TEST_F(SettingsFileTest, RecoveryWithoutAFileUsesTheRecoveryDefaults) {
  AnalysisSettings current = calibrated();
  // A rate choice with sampleRate zeroed shows that recovery derives the rate. The level and band
  // values are ones recovery must overwrite.
  current.sampleRateChoice = ids::kRate44k;
  current.sampleRate = 0;
  current.levelMin = current.levelMax = 0;
  current.highBandLimit = 20000;
  const AnalysisSettings recovered = recoverSettings(current, folders());
  // current is calibrated, so recovery takes the calibrated scroll levels.
  EXPECT_EQ(recovered.levelMin, 30) << "calibrated: 30 ... 120";
  EXPECT_EQ(recovered.levelMax, 120);
  EXPECT_EQ(recovered.sampleRate, 44100);
  EXPECT_EQ(recovered.fftSize, 512);
  EXPECT_EQ(recovered.highBandLimit, 6000);
  EXPECT_EQ(recovered.scopeLevelMin, -60);
  EXPECT_EQ(recovered.scopeLevelMax, 120);
  EXPECT_EQ(recovered.displayMode, ids::kScroll1);
  EXPECT_EQ(recovered.msPerColumn, 12.0f);
  EXPECT_EQ(recovered.marker1Freq, 0);

  // Clearing the date makes current uncalibrated, so the top level becomes 90.
  current.splCalDate.clear();
  EXPECT_EQ(recoverSettings(current, folders()).levelMax, 90);
}

TEST_F(SettingsFileTest, RecoveryFromAFileTakesTheLastFileAnalysis) {
  AnalysisSettings stored = calibrated();
  stored.analysisFftSize = 2048;
  stored.analysisFreqResolution = 25;
  stored.analysisDisplayWidth = 4;
  stored.analysisLowBandLimit = 100;
  stored.analysisHighBandLimit = 5000;
  stored.splGainLock = ids::kGainLockOn;
  stored.splCalGain = 12;
  stored.gainAttenuationDb = -3;
  stored.freqScaleMultiplier = 8;
  // Saved to the first folder, which recovery then reads.
  ASSERT_TRUE(saveSettingsFile(stored, folders()).ok());

  const AnalysisSettings recovered = recoverSettings(AnalysisSettings{}, folders());
  EXPECT_EQ(recovered.fftSize, 2048);
  EXPECT_EQ(recovered.freqResolution, 25.0f);
  EXPECT_EQ(recovered.displayWidth, 4.0f);
  EXPECT_EQ(recovered.lowBandLimit, 100);
  EXPECT_EQ(recovered.highBandLimit, 5000);
  // With the gain lock on, the stored -3 is replaced by the calibration gain 12.
  EXPECT_EQ(recovered.gainAttenuationDb, 12) << "the locked calibration gain";
  EXPECT_EQ(recovered.freqScaleMultiplier, 1) << "Automatic controls";
}

}  // namespace
}  // namespace tolk
