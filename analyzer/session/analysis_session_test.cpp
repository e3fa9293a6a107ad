/*
 * Exercises AnalysisSession end to end on short wave files that the fixture writes into a
 * temporary folder. Each test opens a session from a SessionRequest and checks what it derives:
 * window geometry and the column grid, the log source, a map log fed through run(), slice logs,
 * the axes context, and the Error values of refused requests. The expected numbers follow from the
 * one-second tones written here and the 8000 Hz high band limit that request() sets.
 */
#include "analyzer/session/analysis_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "analyzer/analysis/test_wave.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// Runs without a GUI application: opening, logging and running a session
// must not need one.
class AnalysisSessionTest : public ::testing::Test {
 protected:
  // Writes the wave into the temporary folder; 44100 frames at 44100 Hz make one second of sound.
  void tone(const std::string& name, int channels, int rateHz, std::size_t frames) {
    testing::writeTestWave(dir_ / name, channels, rateHz, frames,
                           testing::testTone(8000, 1000, rateHz));
  }
  // The scratch folder is the temporary folder too, so nothing a session writes lands outside it;
  // apart from the file and the high band limit, the request keeps its defaults.
  SessionRequest request(const std::string& name) const {
    SessionRequest r;
    r.analysis.file = dir_ / name;
    r.analysis.scratchFolder = dir_.path();
    r.analysis.highBandLimitHz = 8000;
    return r;
  }
  test_support::TempDir dir_;
};

TEST_F(AnalysisSessionTest, OpeningLaysOutTheWindowAndChoosesTheGrid) {
  tone("tone.wav", 1, 44100, 44100);
  auto session = AnalysisSession::open(request("tone.wav"));
  ASSERT_TRUE(session.ok()) << session.error().message;
  const WindowGeometry& g = session.value().geometry();
  EXPECT_EQ(g.fontHeight, 11);
  EXPECT_EQ(g.cw, 6);
  EXPECT_EQ(g.ch, 12);
  // 10000 ms over 723 columns gives 10000 / 723 ≈ 13.831 ms per column, the value checked next.
  const FileAnalysis& a = session.value().analysis();
  // Ten seconds over the 723 columns between the label margin and the scroll bar.
  EXPECT_NEAR(a.grid.msPerColumn, 13.831, 0.001);
  EXPECT_EQ(a.grid.rowCount, 431);
  EXPECT_EQ(a.layout.scopePoints, 334);

  const LogSource source = session.value().logSource();
  EXPECT_EQ(source.soundFilePath, std::filesystem::absolute(dir_ / "tone.wav").string());
  EXPECT_EQ(source.sampleRateHz, 44100);
  EXPECT_EQ(source.fftSize, a.resolution.fftSize);
  EXPECT_EQ(source.lowBandLimitHz, 0);
  EXPECT_EQ(source.highBandLimitHz, 8000);
}

TEST_F(AnalysisSessionTest, AMapLogRunGetsEveryColumnWithItsBinLevels) {
  tone("tone.wav", 1, 44100, 44100);
  SessionRequest r = request("tone.wav");
  // 4096 points at 44100 Hz put bins 44100 / 4096 ≈ 10.77 Hz apart, the spacing the point count
  // below relies on.
  r.analysis.fftSize = 4096;
  auto session = AnalysisSession::open(r);
  ASSERT_TRUE(session.ok());
  auto log = session.value().openMapLog(dir_ / "map.txt");
  ASSERT_TRUE(log.ok());
  ColumnSink* sinks[] = {&log.value()};
  const auto traces = session.value().run(sinks);
  ASSERT_TRUE(traces.ok());
  const int columns = session.value().analysis().grid.columnCount;
  EXPECT_EQ(traces.value().columnsDone, columns);
  // finish() is called, and must return a false value, before the file is read back below.
  ASSERT_FALSE(log.value().finish());

  const auto lines = test_support::crlfLines(test_support::readText(dir_ / "map.txt"));
  ASSERT_GT(lines.size(), std::size_t(columns));
  // The last line carries the last column: its bin levels follow the text "msec, " as
  // comma-separated integers.
  const std::string& last = lines[lines.size() - 1];
  std::vector<int> levels;
  std::istringstream fields(last.substr(last.find("msec, ") + 6));
  for (std::string field; std::getline(fields, field, ',');) {
    // Fields holding only spaces, such as one after a trailing comma, are skipped rather than
    // passed to std::stoi, which would throw on them.
    if (field.find_first_not_of(' ') != std::string::npos) levels.push_back(std::stoi(field));
  }
  ASSERT_EQ(levels.size(), 743u);  // points 0 ... 742 of 10.77 Hz up to 8000 Hz
  // Index 93 lies at 93 × 10.77 ≈ 1001 Hz.
  EXPECT_EQ(std::max_element(levels.begin(), levels.end()) - levels.begin(), 93);
}

TEST_F(AnalysisSessionTest, SliceLogsSayWhatTheyCover) {
  tone("tone.wav", 1, 44100, 44100);
  auto session = AnalysisSession::open(request("tone.wav"));
  ASSERT_TRUE(session.ok());
  // 600 ms into the file on the grid of about 13.831 ms per column: 600 / 13.831 ≈ 43.4, so 43
  // whole columns.
  const auto written = session.value().writeSliceLog(dir_ / "slice.txt", 600);
  ASSERT_TRUE(written.ok()) << written.error().message;
  EXPECT_EQ(written.value().eventTimeMs, 600);
  // Without an averaging time the second before the moment (all there is of it).
  EXPECT_EQ(written.value().columns, 43);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "slice.txt"));

  // At 990 ms the request is refused with the message below, and the refusal creates no file.
  const auto beyond = session.value().writeSliceLog(dir_ / "late.txt", 990);
  ASSERT_FALSE(beyond.ok());
  EXPECT_EQ(beyond.error(), (Error{"Time Slice Needs One FFT Block Inside the Analysed Segment",
                                   ErrorKind::Refused}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "late.txt"));
}

TEST_F(AnalysisSessionTest, RefusalsComeAsErrorsWithTheirKind) {
  // A file that does not exist fails in open() itself, with kind CannotOpen rather than Refused.
  const auto missing = AnalysisSession::open(request("none.wav"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), (Error{"Cannot Open File", ErrorKind::CannotOpen}));

  // A 192000 Hz file opens, but both kinds of log are refused on it with the same Error.
  tone("bat.wav", 1, 192000, 192000);
  auto bat = AnalysisSession::open(request("bat.wav"));
  ASSERT_TRUE(bat.ok()) << bat.error().message;
  const Error notForUltrasound{"Log Not Available With Expanded Frequency Scale",
                               ErrorKind::Refused};
  EXPECT_EQ(bat.value().openMapLog(dir_ / "map.txt").error(), notForUltrasound);
  EXPECT_EQ(bat.value().writeSliceLog(dir_ / "slice.txt", 100).error(), notForUltrasound);

  // For a two-channel file the slice log is refused; only the message is compared.
  tone("stereo.wav", 2, 44100, 44100);
  auto stereo = AnalysisSession::open(request("stereo.wav"));
  ASSERT_TRUE(stereo.ok());
  EXPECT_EQ(stereo.value().writeSliceLog(dir_ / "slice.txt", 500).error().message,
            "Time Slice Not Available With Dual Channels");
}

TEST_F(AnalysisSessionTest, TheAxesStartAtTheSegmentOrAtZero) {
  tone("tone.wav", 1, 44100, 44100);
  SessionRequest r = request("tone.wav");
  // The segment begins 250 ms into the file; timeOriginZero decides whether the axes count from
  // there or from 0.
  r.analysis.beginSeconds = 0.25;
  for (const bool zero : {false, true}) {
    r.timeOriginZero = zero;
    auto session = AnalysisSession::open(r);
    ASSERT_TRUE(session.ok());
    const AxesContext axes = session.value().axes();
    EXPECT_EQ(axes.displayStartMs, zero ? 0 : 250);
    EXPECT_EQ(axes.cw, 6);
    EXPECT_EQ(axes.ch, 12);
    EXPECT_EQ(axes.highBandLimit, 8000);
    EXPECT_FALSE(axes.dual);
  }
}

}  // namespace
}  // namespace tolk
