#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tolk {

inline constexpr const char* kCommandLineUsage =
    "Usage: tolk [WAVE FILE | MODE LOW-HZ HIGH-HZ SECONDS [WAVE FILE]]\n"
    "  MODE 1, 2: Analyze File in Scroll 1, 2\n"
    "  MODE 3 ... 6: Scan File in Scroll 1, Scroll 2, Scope 1, Scope 2\n"
    "  MODE 7 ... 10: Scan Input in Scroll 1, Scroll 2, Scope 1, Scope 2 (no file)";

// What the command line asks for.
struct CommandLineRequest {
  enum class Kind {
    None,      // no arguments: the window opens idle
    ScanFile,  // a wave file name alone: Scan File on it
    Run,       // a mode line: the function of `mode` with its band and width
    Usage,     // a line that is neither: `message` goes to standard error
  };
  Kind kind = Kind::None;
  int mode = 0;  // runMode 1 ... 10
  int lowHz = 0;
  int highHz = 0;  // at least lowHz (the two are swapped when given the other way)
  float seconds = 0;
  std::filesystem::path file;  // absolute; empty for modes 7 ... 10
  std::string message;
};

// Parses the program's arguments (the words after the program name). A line
// that names an existing file is that file even when it starts with a digit;
// any other line that starts with a non-digit is a file name up to the first
// space after its last '/'; a line that starts with a digit is a mode line:
// mode, low, high, seconds and, for modes 1 ... 6, the rest of the line as
// the file name. Relative names are taken from `startFolder`.
CommandLineRequest parseCommandLine(
    const std::vector<std::string>& arguments, const std::filesystem::path& startFolder,
    const std::function<bool(const std::filesystem::path&)>& isFile =
        [](const std::filesystem::path& path) { return std::filesystem::is_regular_file(path); });

// Whether a mode line's band suits the rate it will be analysed at (the
// file's, or the capture rate of modes 7 ... 10): 0 <= low < high <= rate/2,
// and low at least 20 Hz on the Log and Oct/3 scales (`logScale`). Returns
// the request unchanged when it does, else a Usage request saying why.
CommandLineRequest checkCommandLineBand(const CommandLineRequest& request, int sampleRateHz,
                                        bool logScale);

}  // namespace tolk
