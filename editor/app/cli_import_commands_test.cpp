/*
 * Tests the three import commands by writing made-up input files into a temporary folder, running
 * the CLI and reading the saved .syx back. sliceLog builds a slice log of 743 points spaced kBinHz
 * apart, with a 20 dB floor and chosen louder points. The map test builds rows of a voice whose
 * pitch and formants move in straight lines. The checks cover printed report lines, frame values
 * in the saved sequence, settings that change the search, and advice on standard error. Usage
 * errors must give status 2 and file errors status 1, with no output file written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <system_error>

#include "editor/app/cli_test_support.h"
#include "editor/import/map_log_fixture.h"
#include "editor/model/file_operations.h"
#include "editor/model/report.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

using test_support::TempDir;
using ::testing::Contains;
using ::testing::HasSubstr;
using fixtures::kBinHz;

// The text padded with blanks to the width of a slice log column.
std::string leftAligned(std::string text, std::size_t width) {
  // Text longer than the width is left as it is; the dB column's width of 2 pads nothing for
  // values like "20.0".
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A Linear slice log of 743 points at 44100 Hz and 4096 points, with a floor
// and a few louder points.
std::string sliceLog(std::vector<std::pair<double, double>> peaks) {
  // The header lines end in CR LF, as in the logs the reader takes.
  std::string text =
      "Veltrix 15 Data\r\n/home/singer/ah.wav\r\n44100 Hz Sampling Rate\r\n"
      "10.77 Hz Frequency Resolution\r\n-22 dB Total SPL\r\n1500 msec Event Time\r\n"
      "Relative Spectrum Level in Decibels/Hz\r\n\r\nNum   Hz       dB\r\n\r\n";
  for (int i = 0; i < 743; ++i) {
    // Point i is centred at (i + ½) × kBinHz. A point takes a peak's level only if its centre is
    // strictly within half a bin of that peak, and a later peak in the list wins.
    const double hz = i * kBinHz + kBinHz / 2;
    double db = 20;
    for (const auto& [peakHz, peakDb] : peaks) {
      if (std::abs(hz - peakHz) < kBinHz / 2) db = peakDb;
    }
    text += leftAligned(std::to_string(i), 6) + leftAligned(fixedPoint(hz, 2), 9) +
            leftAligned(fixedPoint(db, 1), 2) + "\r\n";
  }
  return text;
}

FseqDocument loaded(const std::filesystem::path& file) {
  FseqDocument document;
  UploadMixer mixer;
  loadSyxFile(file, document, mixer);
  return document;
}

// Turns a stored coarse/fine pair back into Hz, so it can be compared with the voice's
// frequencies.
double hzOf(FreqPair pair) {
  return FreqValue2(pair.coarse, pair.fine);
}

TEST(CliImport, MapLogBecomesASequenceThatFollowsTheVoice) {
  TempDir dir;
  std::vector<std::vector<int>> rows;
  // t runs from 0 at row 0 to 1 at row 529. Pitch moves from 110 to 140 Hz and the three formants
  // from 450 to 700, 1100 to 1400 and 1900 to 2200 Hz.
  const auto voice = [](int row) {
    const double t = row / 529.0;
    return fixtures::VoiceMoment{110 + 30 * t, {450 + 250 * t, 1100 + 300 * t, 1900 + 300 * t}};
  };
  for (int r = 0; r < 530; ++r) rows.push_back(fixtures::voiceRow(voice(r), 743, kBinHz));
  // The first argument of mapLogText is the time step in milliseconds; it shows as "Sample Timing:
  // 10.0" here, and 0 is refused below.
  test_support::writeText(dir / "speech.txt", fixtures::mapLogText(10, 743, rows));

  const CliResult result =
      runCli({"import-map", (dir / "speech.txt").string(), (dir / "speech.syx").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> out = linesOf(result.out);
  EXPECT_THAT(out, Contains("Sample Timing: 10.0  Skip: 0.0 lines per Read."));
  EXPECT_THAT(out, Contains("Done."));
  EXPECT_EQ(out.back(), "Wrote 25602 Bytes");
  EXPECT_EQ(test_support::readBytes(dir / "speech.syx").size(), 25643u);

  // 5.3 s over 512 frames: frame j takes about row 1.035 × (j − 1).
  const FseqDocument document = loaded(dir / "speech.syx");
  // Looks at frames 1, 32, 63 … 497, seventeen in all. Frame 497 should follow row round(496 ×
  // 1.035) = 513. Pitch must be within a bin plus 2 Hz; each formant must be within half the pitch
  // plus a bin plus 2 Hz.
  for (int j = 1; j <= 512; j += 31) {
    SCOPED_TRACE("frame " + std::to_string(j));
    const fixtures::VoiceMoment truth = voice(static_cast<int>(std::lround((j - 1) * 1.035)));
    const FseqFrame& frame = document.frame(j);
    EXPECT_NEAR(hzOf(frame.pitch()), truth.pitchHz, kBinHz + 2);
    for (int k = 0; k < 3; ++k) {
      // Voiced formants 1 to 3 are compared with the voice's three formants, in order.
      EXPECT_NEAR(hzOf(frame.voiced(k + 1)), truth.formantHz[k], truth.pitchHz / 2 + kBinHz + 2);
    }
  }
}

TEST(CliImport, SliceFillsTheChosenFrameOfTheBaseSequence) {
  TempDir dir;
  // The loud points sit near 130, 700 and 1200 Hz.
  test_support::writeText(dir / "ah.txt", sliceLog({{130, 60}, {700, 55}, {1200, 50}}));
  FseqDocument base;
  // The base has 256 frames. Frame 5 is marked with level 77 so the test can show that frames
  // other than the one filled keep their values.
  base.frameCount = 256;
  base.frame(5).voicedLevel(0) = 77;
  saveSyxFile(dir / "base.syx", base, UploadMixer{});

  const CliResult result =
      runCli({"import-slice", (dir / "ah.txt").string(), (dir / "out.syx").string(), "--base",
              (dir / "base.syx").string(), "--frame", "600"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> out = linesOf(result.out);
  EXPECT_EQ(out[1], "Importing Veltrix16 File Name: ah");
  EXPECT_EQ(out[5], "Pitch:134.58 hz");  // the point whose centre lies nearest 130 Hz
  const FseqDocument document = loaded(dir / "out.syx");
  EXPECT_EQ(document.frameCount, 256);
  // --frame 600 was clamped to frame 256. That frame's pitch is the centre of point 12, the point
  // nearest 130 Hz.
  EXPECT_EQ(document.frame(256).pitch(), FreqSettings(12 * kBinHz + kBinHz / 2));
  EXPECT_EQ(document.frame(5).voicedLevel(0), 77);
  EXPECT_EQ(document.frame(1).pitch(), base.frame(1).pitch());
}

TEST(CliImport, SettingsOptionsReachTheSearch) {
  TempDir dir;
  // A loud point at 1500 Hz and a quieter one at 900 Hz: the pitch search
  // reaches 1500 Hz only if its maximum could pass 1000 Hz, which it cannot.
  test_support::writeText(dir / "s.txt", sliceLog({{900, 50}, {1500, 60}}));
  const std::string in = (dir / "s.txt").string();
  const std::string out = (dir / "s.syx").string();
  // Even with 2000 Hz allowed, the pitch found is the 900 Hz point, not the louder one at 1500 Hz.
  EXPECT_THAT(linesOf(runCli({"import-slice", in, out, "--pitch-max", "2000"}).out),
              Contains("Pitch:899.01 hz"));

  // Specific frequencies with a narrow range find what lies in each band.
  const CliResult specific = runCli({"import-slice", in, out, "--specific",
                                     "250,900,1000,1500,2500,3500,5000,7000", "--range", "30"});
  ASSERT_EQ(specific.status, 0) << specific.err;
  EXPECT_THAT(specific.out, HasSubstr("VFreq2: 899.01 hz"));
  EXPECT_THAT(specific.out, HasSubstr("VFreq4: 1501.94 hz"));

  // After separation, each formant of frame 1 has its voiced level or its unvoiced level at zero.
  ASSERT_EQ(runCli({"import-slice", in, out, "--separate", "10"}).status, 0);
  const FseqDocument separated = loaded(dir / "s.syx");
  for (int k = 0; k < kFormantCount; ++k) {
    EXPECT_TRUE(separated.frame(1).voicedLevel(k) == 0 || separated.frame(1).unvoicedLevel(k) == 0);
  }
}

TEST(CliImport, DenseAudacityExportIsImportedWithAdviceOnStandardError) {
  TempDir dir;
  std::string text = "Frequency (Hz)\tLevel (dB)\n";
  // The export has 4096 points spaced 44100/8192 Hz apart, all at −60 dB. It is still imported and
  // saved with status 0, but the advice to re-export goes to standard error.
  for (int i = 1; i <= 4096; ++i) text += fixedPoint(i * 44100.0 / 8192, 6) + "\t-60\n";
  test_support::writeText(dir / "a.txt", text);
  const std::string file = (dir / "a.txt").string();
  const CliResult result = runCli({"import-audacity", file, (dir / "a.syx").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "fseq-cli: " + file +
                            ": Re-export the file from Audacity using a lower \"Size\" setting.\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "a.syx"));
}

TEST(CliImport, WrongUsageAndBadFiles) {
  TempDir dir;
  test_support::writeText(dir / "s.txt", sliceLog({}));
  std::string map = fixtures::mapLogText(0, 10, {{-40, -40}});
  test_support::writeText(dir / "zero.txt", map);
  const std::string slice = (dir / "s.txt").string();
  const std::string out = (dir / "o.syx").string();

  // The cases, in order: OUT missing, a frame that is not a number, seven and then nine band
  // values, both modes at once, --seconds given to import-slice, seconds that are not a number,
  // and --separate with no value.
  const std::vector<std::vector<std::string>> usage = {
      {"import-slice", slice},
      {"import-slice", slice, out, "--frame", "first"},
      {"import-slice", slice, out, "--bands", "1,2,3,4,5,6,7"},
      {"import-slice", slice, out, "--bands", "1,2,3,4,5,6,7,8,9"},
      {"import-slice", slice, out, "--bands", "1,2,3,4,5,6,7,8", "--specific", "1,2,3,4,5,6,7,8"},
      {"import-slice", slice, out, "--seconds", "3"},
      {"import-map", slice, out, "--seconds", "five"},
      {"import-map", slice, out, "--separate"},
  };
  for (const auto& args : usage) {
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(result.err, HasSubstr("Try 'fseq-cli --help'."));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "o.syx"));

  const std::string zero = (dir / "zero.txt").string();
  const CliResult badStep = runCli({"import-map", zero, out});
  EXPECT_EQ(badStep.status, 1);
  EXPECT_EQ(badStep.err, "fseq-cli: " + zero +
                             ": line 7: the time step 0.00 is not a positive number of "
                             "milliseconds\n");
  // A missing input reports the system's no-such-file message, and no output file is created.
  const CliResult missing = runCli({"import-audacity", (dir / "none.txt").string(), out});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr(std::generic_category().message(ENOENT)));
  EXPECT_FALSE(std::filesystem::exists(dir / "o.syx"));
}

}  // namespace
}  // namespace fseq
