/*
 * Tests the settings image codec: the byte layout of encoded fields, round trips of kept fields,
 * text truncation and refusal of a wrong-sized image. Most of all, it tests how decoding replaces
 * one damaged field with its default while keeping the rest. The small helpers read and write
 * little-endian ints on their own, so the layout is checked against an independent reading of the
 * bytes.
 */
#include "analyzer/settings/settings_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "analyzer/settings/unusual_settings.h"

namespace tolk {
namespace {

using testing::unusualSettings;

// Assembles bytes low first without ImageReader, so the expected layout is checked independently.
std::int32_t intAt(const std::vector<std::uint8_t>& image, std::size_t offset) {
  return std::int32_t(std::uint32_t(image[offset]) | std::uint32_t(image[offset + 1]) << 8 |
                      std::uint32_t(image[offset + 2]) << 16 |
                      std::uint32_t(image[offset + 3]) << 24);
}

// Overwrites one int in place to damage a single field.
void putInt(std::vector<std::uint8_t>& image, std::size_t offset, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    image[offset + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}

TEST(SettingsImage, FieldsSitAtTheirOffsetsLittleEndian) {
  const auto image = encodeSettingsImage(unusualSettings());
  ASSERT_EQ(image.size(), 17476u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data())), "/home/ann/takes");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 260)), "/home/ann/pictures");
  EXPECT_EQ(intAt(image, 780), 40);
  // 792 is the fourth int of the window rectangle that starts at 780.
  EXPECT_EQ(intAt(image, 792), 700);
  // 40079 = 0x9C8F
  EXPECT_EQ(image[796], 0x8F);
  EXPECT_EQ(image[797], 0x9C);
  EXPECT_EQ(intAt(image, 800), 7);
  EXPECT_EQ(intAt(image, 820), 0x12345678);
  EXPECT_EQ(intAt(image, 852), -12);
  // 872 and 924 are never written, so they must stay zero.
  EXPECT_EQ(intAt(image, 872), 0);
  EXPECT_EQ(intAt(image, 884), 10);
  EXPECT_EQ(std::bit_cast<float>(intAt(image, 916)), 12.5f);
  EXPECT_EQ(intAt(image, 924), 0);
  EXPECT_EQ(intAt(image, 952), 40099);
  // Point 8 of the mono table sits at 956 + 32, and point 16 of the stereo table at 9148 + 64.
  EXPECT_EQ(std::bit_cast<float>(intAt(image, 956 + 4 * 8)), 1.0f);
  EXPECT_EQ(std::bit_cast<float>(intAt(image, 9148 + 4 * 16)), -1.0f);
  EXPECT_EQ(image[17340 + 5], 15);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 17412)), "3/14/2026");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 17444)), "12/1/2026");
}

TEST(SettingsImage, EveryKeptFieldSurvivesARoundTrip) {
  const auto image = encodeSettingsImage(unusualSettings());
  const AnalysisSettings decoded = decodeSettingsImage(image, AnalysisSettings{});
  // Encoding the decoded settings must reproduce the image, so no kept field is lost or altered on
  // reading.
  EXPECT_EQ(encodeSettingsImage(decoded), image);
  // The rate is derived from the stored choice, not read from the image.
  EXPECT_EQ(decoded.sampleRate, 96000);
  EXPECT_EQ(decoded.levelMax, 110);
  EXPECT_EQ(decoded.levelMin, 20);
  EXPECT_TRUE(decoded.splCalibrated());
}

TEST(SettingsImage, ATooLongFolderIsCutToKeepItsNul) {
  AnalysisSettings s;
  s.waveFolder = std::string(300, 'a');
  const auto decoded = decodeSettingsImage(encodeSettingsImage(s), AnalysisSettings{});
  // 259 characters plus the NUL fill the 260-byte field.
  EXPECT_EQ(decoded.waveFolder, std::string(259, 'a'));
}

TEST(SettingsImage, AnImageOfTheWrongSizeIsRefused) {
  // One byte short of 17476.
  const std::vector<std::uint8_t> shortImage(17475, 0);
  EXPECT_THROW(decodeSettingsImage(shortImage, AnalysisSettings{}), std::invalid_argument);
}

// One damaged field: where it is, the raw int written there, how to read the decoded value and the
// value expected.
struct BadField {
  const char* name;
  std::size_t offset;
  std::int32_t stored;
  std::function<int(const AnalysisSettings&)> field;
  int expected;
};

class SettingsImageBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(SettingsImageBadField, TakesItsDefaultAndKeepsTheRest) {
  const BadField& bad = GetParam();
  auto image = encodeSettingsImage(unusualSettings());
  // Only this word changes, and the rest of the image stays valid.
  putInt(image, bad.offset, bad.stored);
  const AnalysisSettings decoded = decodeSettingsImage(image, AnalysisSettings{});
  EXPECT_EQ(bad.field(decoded), bad.expected);
  // The marker and the wave folder show that rejecting one field keeps the others.
  EXPECT_EQ(decoded.marker1Freq, 440) << "the rest of the file is used";
  EXPECT_EQ(decoded.waveFolder, "/home/ann/takes");
}

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsImageBadField,
    ::testing::Values(
        BadField{"ControlsMode", 796, 40081, [](auto& s) { return s.controlsMode; }, 40078},
        BadField{"RunMode", 800, 11, [](auto& s) { return s.runMode; }, 1},
        BadField{"RateChoice", 804, 1169, [](auto& s) { return s.sampleRateChoice; }, 1167},
        BadField{"RateFollowsChoice", 804, 0, [](auto& s) { return s.sampleRate; }, 48000},
        BadField{"DisplayMode", 828, 1201, [](auto& s) { return s.displayMode; }, 1198},
        BadField{"FreqScale", 832, 3, [](auto& s) { return s.freqScale; }, 1076},
        BadField{"Gain", 852, 31, [](auto& s) { return s.gainAttenuationDb; }, 0},
        // 20 is the file's Min: Max 20 is no range at all (a division by zero).
        BadField{"LevelMaxEqualsMin", 856, 20, [](auto& s) { return s.levelMax; }, 120},
        BadField{"LevelUpsideDown", 860, 115, [](auto& s) { return s.levelMin; }, 30},
        BadField{"ScopeUpsideDown", 868, 100, [](auto& s) { return s.scopeLevelMin; }, -30},
        BadField{"LevelBelowScale", 860, -61, [](auto& s) { return s.levelMin; }, 30},
        BadField{"BandBelowZero", 876, -1, [](auto& s) { return s.analysisLowBandLimit; }, 0},
        BadField{"MultiplierZero", 884, 0, [](auto& s) { return s.freqScaleMultiplier; }, 1},
        BadField{"MultiplierAbove32", 884, 33, [](auto& s) { return s.freqScaleMultiplier; }, 1},
        BadField{"FftSize", 912, 1000, [](auto& s) { return s.analysisFftSize; }, 0},
        BadField{"NanResolution", 916, std::bit_cast<std::int32_t>(kNan),
                 [](auto& s) { return int(s.analysisFreqResolution); }, 0},
        BadField{"InfiniteWidth", 920, std::bit_cast<std::int32_t>(kInfinity),
                 [](auto& s) { return int(s.analysisDisplayWidth); }, 10},
        BadField{"NegativeWidth", 920, std::bit_cast<std::int32_t>(-3.0f),
                 [](auto& s) { return int(s.analysisDisplayWidth); }, 10},
        BadField{"PointerStyle", 932, 4, [](auto& s) { return s.pointerStyle; }, 1},
        BadField{"GainLock", 952, 1, [](auto& s) { return s.splGainLock; }, 40100}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsImage, TextsWithoutTheirNulTakeTheirDefaults) {
  auto image = encodeSettingsImage(unusualSettings());
  // 260 bytes with no zero byte leave the wave folder without a terminator.
  std::fill_n(image.begin(), 260, std::uint8_t('x'));         // wave folder
  std::fill_n(image.begin() + 17412, 32, std::uint8_t('7'));  // calibration date
  const AnalysisSettings decoded = decodeSettingsImage(image, AnalysisSettings{});
  // The wave folder takes its default while the image folder right after it still decodes.
  EXPECT_EQ(decoded.waveFolder, "");
  EXPECT_EQ(decoded.imageFolder, "/home/ann/pictures");
  // With the calibration date rejected, the settings read as uncalibrated, while the other date
  // still decodes.
  EXPECT_FALSE(decoded.splCalibrated());
  EXPECT_EQ(decoded.responseCalDate, "12/1/2026");
}

TEST(SettingsImage, ABadLevelRangeTakesTheDefaultOfTheCalibrationState) {
  // For each calibration state, an empty range from 50 to 50 must fall back to that state's own
  // default pair.
  for (const bool calibrated : {false, true}) {
    AnalysisSettings s = unusualSettings();
    s.splCalDate = calibrated ? "1/2/2026" : "";
    s.levelMax = s.levelMin = 50;
    const AnalysisSettings decoded =
        decodeSettingsImage(encodeSettingsImage(s), AnalysisSettings{});
    EXPECT_EQ(decoded.levelMin, calibrated ? 30 : 0);
    EXPECT_EQ(decoded.levelMax, calibrated ? 120 : 90);
  }
}

TEST(SettingsImage, NonFiniteResponsePointsBecomeZero) {
  auto image = encodeSettingsImage(unusualSettings());
  // Point 10 of the mono table is made NaN.
  putInt(image, 956 + 4 * 10, std::bit_cast<std::int32_t>(kNan));
  const AnalysisSettings decoded = decodeSettingsImage(image, AnalysisSettings{});
  EXPECT_EQ(decoded.monoResponse[10], 0.0f);
  // The next point keeps its stored value.
  EXPECT_EQ(decoded.monoResponse[11], 11.0f / 8);
}

}  // namespace
}  // namespace tolk
