/*
 * Table-driven tests of the command-line parser and of the band check. parse() supplies a fixed
 * start folder and a file test that knows only the paths in kFiles, so no real files are
 * consulted. Each table row names its test case and gives the request fields it expects.
 */
#include "analyzer/settings/command_line.h"

#include <gtest/gtest.h>

#include <set>

namespace tolk {
namespace {

using Kind = CommandLineRequest::Kind;

// Files that "exist" for these tests.
const std::set<std::filesystem::path> kFiles{"/home/ann/2024 take.wav", "/home/ann/a b/voice.wav",
                                             "/data/phrase.wav"};

// The start folder is the folder the listed files lie in, so relative names in the rows resolve
// against it.
CommandLineRequest parse(std::vector<std::string> arguments) {
  return parseCommandLine(arguments, "/home/ann",
                          [](const std::filesystem::path& path) { return kFiles.count(path) > 0; });
}

// One table row: the expected kind and fields, with "" meaning an empty file path.
struct Line {
  const char* name;
  std::vector<std::string> arguments;
  Kind kind;
  int mode;
  int lowHz;
  int highHz;
  float seconds;
  const char* file;
};

class CommandLineTest : public ::testing::TestWithParam<Line> {};

TEST_P(CommandLineTest, Parses) {
  const Line& line = GetParam();
  const CommandLineRequest request = parse(line.arguments);
  EXPECT_EQ(request.kind, line.kind) << request.message;
  // For Usage rows only the appended usage text is checked; the other fields are not compared.
  if (line.kind == Kind::Usage) {
    EXPECT_NE(request.message.find("Usage: tolk"), std::string::npos);
    return;
  }
  EXPECT_EQ(request.mode, line.mode);
  EXPECT_EQ(request.lowHz, line.lowHz);
  EXPECT_EQ(request.highHz, line.highHz);
  // Exact float comparison holds because the expected widths 30, 4, 2.5 and 10 are exactly
  // representable.
  EXPECT_EQ(request.seconds, line.seconds);
  EXPECT_EQ(request.file, std::filesystem::path(line.file));
}

// Rows cover empty input, mode lines (limits swapped, a relative name normalised through "..", a
// file name with spaces, a scan-input mode without a file), whole-line names found in kFiles
// before any digit test, a name cut at the first space after its last '/', and refused lines. The
// final lambda makes each row's name its test name.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        Line{"Empty", {}, Kind::None, 0, 0, 0, 0, ""},
        Line{"OnlySpaces", {"  "}, Kind::None, 0, 0, 0, 0, ""},
        Line{"LimitsSwapped",
             {"1", "8000", "100", "30", "/data/phrase.wav"},
             Kind::Run,
             1,
             100,
             8000,
             30,
             "/data/phrase.wav"},
        Line{"RelativeFile",
             {"2", "0", "8000", "4", "../../data/phrase.wav"},
             Kind::Run,
             2,
             0,
             8000,
             4,
             "/data/phrase.wav"},
        Line{"FileNameWithSpaces",
             {"3", "0", "6000", "2.5", "a b/voice.wav"},
             Kind::Run,
             3,
             0,
             6000,
             2.5f,
             "/home/ann/a b/voice.wav"},
        Line{"ScanInputNeedsNoFile", {"8", "20", "12000", "10"}, Kind::Run, 8, 20, 12000, 10, ""},
        Line{"FileStartingWithADigit",
             {"2024 take.wav"},
             Kind::ScanFile,
             0,
             0,
             0,
             0,
             "/home/ann/2024 take.wav"},
        Line{"SpacesInTheFolderAreOneName",
             {"/home/ann/a", "b/voice.wav"},
             Kind::ScanFile,
             0,
             0,
             0,
             0,
             "/home/ann/a b/voice.wav"},
        Line{"CutAtTheFirstSpaceAfterTheFolder",
             {"x y/take.wav", "extra"},
             Kind::ScanFile,
             0,
             0,
             0,
             0,
             "/home/ann/x y/take.wav"},
        Line{"ModeZero", {"0", "0", "8000", "4", "/data/phrase.wav"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"ModeEleven", {"11", "0", "8000", "4"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"WidthBelowOneSecond", {"7", "0", "8000", "0.5"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"WidthNotANumber", {"7", "0", "8000", "nan"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"LetterInBand", {"7", "0", "8k", "4"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"MissingFile", {"2", "0", "8000", "4"}, Kind::Usage, 0, 0, 0, 0, ""},
        Line{"TooShort", {"2", "0"}, Kind::Usage, 0, 0, 0, 0, ""}),
    [](const auto& info) { return info.param.name; });

struct Band {
  const char* name;
  int lowHz;
  int highHz;
  int rateHz;
  bool logScale;
  bool accepted;
};

class CommandLineBandTest : public ::testing::TestWithParam<Band> {};

// The request is built by hand, bypassing the parser, so only checkCommandLineBand is under test.
TEST_P(CommandLineBandTest, IsCheckedAgainstTheRate) {
  const Band& band = GetParam();
  CommandLineRequest request;
  request.kind = Kind::Run;
  request.mode = 2;
  request.lowHz = band.lowHz;
  request.highHz = band.highHz;
  request.seconds = 4;
  const CommandLineRequest checked = checkCommandLineBand(request, band.rateHz, band.logScale);
  EXPECT_EQ(checked.kind, band.accepted ? Kind::Run : Kind::Usage) << checked.message;
}

// The limit at 44100 Hz is 44100 / 2 = 22050: 22050 passes and 22051 fails; equal limits, a
// negative low and a low under 20 Hz on a log scale are refused.
INSTANTIATE_TEST_SUITE_P(Bands, CommandLineBandTest,
                         ::testing::Values(Band{"Within", 0, 8000, 44100, false, true},
                                           Band{"UpToNyquist", 0, 22050, 44100, false, true},
                                           Band{"AboveNyquist", 0, 22051, 44100, false, false},
                                           Band{"Empty", 500, 500, 44100, false, false},
                                           Band{"NegativeLow", -10, 500, 44100, false, false},
                                           Band{"LogFrom20", 20, 8000, 48000, true, true},
                                           Band{"LogBelow20", 10, 8000, 48000, true, false}),
                         [](const auto& info) { return info.param.name; });

// Only kind and the band matter to the check: mode and lowHz stay 0, and highHz 30000 exceeds
// 22050, the limit the message must name.
TEST(CommandLine, TheBandMessageNamesTheLimit) {
  CommandLineRequest request;
  request.kind = Kind::Run;
  request.highHz = 30000;
  EXPECT_NE(checkCommandLineBand(request, 44100, false).message.find("22050 Hz"),
            std::string::npos);
}

}  // namespace
}  // namespace tolk
