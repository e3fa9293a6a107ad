/*
 * Tests the map log in two ways: end to end with an analysed 1000 Hz tone, and directly with
 * made-up columns that cross the writer's block size. The values helper splits a line on ", " and
 * checks that the line ends right after a separator, so every row can be counted and compared
 * field by field.
 */
#include "analyzer/logs/map_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "analyzer/analysis/analyze_file.h"
#include "analyzer/analysis/file_analysis.h"
#include "analyzer/analysis/test_wave.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// For example, "a, b, " gives {"a", "b"} and leaves start at 6, the line's length.
std::vector<std::string> values(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(", ", start)) != std::string::npos; start = end + 2) {
    fields.push_back(line.substr(start, end - start));
  }
  EXPECT_EQ(start, line.size()) << "a value without its trailing comma";
  return fields;
}

class MapLogTest : public ::testing::Test {
 protected:
  // A 1000 Hz tone at 44100 Hz, 4096 points, 0 ... 8000 Hz, 10 ms columns.
  std::vector<std::string> logTone() {
    testing::writeTestWave(dir_ / "tone.wav", 1, 44100, 44100,
                           testing::testTone(8000, 1000, 44100));
    FileAnalysisRequest request;
    request.file = dir_ / "tone.wav";
    request.scratchFolder = dir_.path();
    request.highBandLimitHz = 8000;
    request.fftSize = 4096;
    request.displayWidthSeconds = 7;
    const ImageLayout layout = testing::smallLayout();
    auto prepared = prepareFileAnalysis(request, layout);
    EXPECT_TRUE(prepared.ok());
    const FileAnalysis& a = prepared.value();
    EXPECT_NEAR(a.grid.msPerColumn, 10, 1e-6);
    // A band of 0 to 8000 Hz with 4096 points at 44100 Hz gives points 0 to 743, since 8000 × 4096
    // / 44100 = 743.04. Relative levels use the 90 dB offset.
    MapLogHeader header{{"/music/tone.wav", 44100, 4096, 0, 8000, false}, 0, a.grid.msPerColumn};
    auto writer = MapLogWriter::create(dir_ / "map.txt", header, 0);
    EXPECT_TRUE(writer.ok());
    // The map log is the only sink, so the run's columns all go to it.
    ColumnSink* sinks[] = {&writer.value()};
    EXPECT_TRUE(runAnalyzeFile(a.sound, a.grid, a.columnSettings(a.grid.rowCount, 0), 0, 0, sinks)
                    .has_value());
    // A finish with no error means the file is complete at map.txt.
    EXPECT_FALSE(writer.value().finish().has_value());
    return test_support::crlfLines(test_support::readText(dir_ / "map.txt"));
  }
  test_support::TempDir dir_;
};

TEST_F(MapLogTest, HeaderFrequenciesAndRowsAreLaidOutAsTheEditorReadsThem) {
  const auto lines = logTone();
  ASSERT_GT(lines.size(), 24u);
  EXPECT_EQ(lines[0], "Veltrix 15 Data");
  EXPECT_EQ(lines[1], "/music/tone.wav");
  EXPECT_EQ(lines[2], "44100 Hz Sampling Rate");
  EXPECT_EQ(lines[3], "4096 Point FFT");
  EXPECT_EQ(lines[4], "FFT Points 0 to 743 Recorded");
  EXPECT_EQ(lines[5], "0 msec Sample Start");
  EXPECT_EQ(lines[6], "10.00 msec Time Step");
  EXPECT_EQ(lines[7], "Comma Delimited Values");
  EXPECT_EQ(lines[8], "Relative Spectrum Level in Decibels/Hz vs. Time and Frequency");
  EXPECT_EQ(lines[9], "");
  const auto frequencies = values(lines[10]);
  // The range end is exclusive, so points 0 to 742 give 743 values plus the "Freq" label.
  ASSERT_EQ(frequencies.size(), 744u);  // "Freq" and 743 points
  EXPECT_EQ(frequencies[0], "Freq");
  EXPECT_EQ(frequencies[1], "5.4 Hz");
  // Point 742: 742 × 10.7666 + 5.383 = 7994.2.
  EXPECT_EQ(frequencies[743], "7994.2 Hz");
  EXPECT_EQ(lines[23].rfind("Time 120 msec, ", 0), 0u);
  for (std::size_t row = 11; row < lines.size(); ++row) {
    ASSERT_EQ(values(lines[row]).size(), 744u) << "row " << row;
  }
}

TEST_F(MapLogTest, PureToneSitsInItsPointOfEveryRow) {
  const auto lines = logTone();
  for (std::size_t row = 11; row < lines.size(); ++row) {
    auto fields = values(lines[row]);
    std::vector<int> levels;
    // Field 0 is the time, so levels[i] is the level of point i.
    for (std::size_t k = 1; k < fields.size(); ++k) levels.push_back(std::stoi(fields[k]));
    const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
    // 1000 / 10.7666 = 92.9, which makes point 93 the nearest.
    EXPECT_EQ(peak, 93) << "row " << row;  // 1000 Hz / 10.77 Hz per point
    // Point 300 lies near 3230 Hz, far from the tone, so it must be more than 40 dB lower.
    EXPECT_LT(levels[300], levels[93] - 40);
  }
}

// Levels of every size keep their text, and lines keep their order and bytes
// across the blocks the writer hands to the file (a few megabytes here).
TEST(MapLogWriterTest, EveryLevelAndEveryLineIsWrittenAsText) {
  const test_support::TempDir dir;
  // 4096 points over 0 ... 24000 Hz: 2048 values a line.
  MapLogHeader header{{"/x.wav", 48000, 4096, 0, 24000, false}, 30, 10};
  auto writer = MapLogWriter::create(dir / "map.txt", header, 0);
  ASSERT_TRUE(writer.ok());
  // Powers and the levels they give after the uncalibrated offset of -90:
  // within the writer's table of texts and beyond it on both sides.
  const std::vector<std::pair<double, std::string>> powers = {
      {1e9, "0"},      {0, "-90"},       {1e-100, "-1090"}, {1e100, "910"},
      {1e200, "1910"}, {3.2e4, "-45"},   {1e-10, "-190"},   {2e9, "3"},
      {-1, "-90"},     {1e-99, "-1080"}, {1e108, "990"},    {1e110, "1010"}};
  // One channel is enough, because the writer reads only channel 0.
  Column column{0, std::vector<ChannelColumn>(1)};
  column.channels[0].binPowerDensity.resize(2048);
  std::string expectedValues;
  for (std::size_t k = 0; k < 2048; ++k) {
    // The twelve powers repeat across the bins, so each line holds every kind of level about 170
    // times.
    column.channels[0].binPowerDensity[k] = powers[k % powers.size()].first;
    expectedValues += powers[k % powers.size()].second + ", ";
  }
  // A line is about 10.8 KB, so roughly 98 lines fill a megabyte block. The 400 lines give four
  // blocks plus a remainder sent at finish.
  constexpr int kColumns = 400;
  for (int c = 0; c < kColumns; ++c) {
    column.index = c;
    writer.value().column(column);
  }
  ASSERT_FALSE(writer.value().finish().has_value());
  const auto lines = test_support::crlfLines(test_support::readText(dir / "map.txt"));
  ASSERT_EQ(lines.size(), 11u + kColumns);  // the header, then the rows
  for (int c = 0; c < kColumns; ++c) {
    // Every row must match exactly, so a line split or reordered across blocks would show.
    ASSERT_EQ(lines[11 + c], "Time " + std::to_string(30 + 10 * c) + " msec, " + expectedValues)
        << "row " << c;
  }
}

}  // namespace
}  // namespace tolk
