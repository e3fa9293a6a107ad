/*
 * Turns the program's arguments into a CommandLineRequest. parseCommandLine joins them into one
 * line and chooses among no request, a file to scan and a mode line, which modeLine reads word by
 * word with nextWord and numberFrom; a malformed line becomes a Usage request through usage().
 * Band limits are only put in order here; checkCommandLineBand tests them against the sample rate
 * in a separate, later call.
 */
#include "analyzer/settings/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace tolk {

namespace {

constexpr int kLastMode = 10;
constexpr int kFirstScanInputMode = 7;
constexpr float kShortestWidthSeconds = 1;
constexpr int kLowestLogHz = 20;

// Purely lexical: a relative name is joined to startFolder and "." and ".." are collapsed without
// touching the disk, so "/a/b" with "../../data/x.wav" gives "/data/x.wav".
std::filesystem::path resolved(const std::string& name, const std::filesystem::path& startFolder) {
  const std::filesystem::path path(name);
  return (path.is_absolute() ? path : startFolder / path).lexically_normal();
}

template <typename Number>
std::optional<Number> numberFrom(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a number: "8k" stops at 'k' and an empty word fails to parse, both
  // giving nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The next word of `line` from `at`, skipping spaces before it; `at` moves past it.
std::string_view nextWord(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return line.substr(start, at - start);
}

CommandLineRequest usage(std::string reason) {
  CommandLineRequest request;
  request.kind = CommandLineRequest::Kind::Usage;
  request.message = std::move(reason) + "\n" + kCommandLineUsage;
  return request;
}

// Missing words come back empty from nextWord and fail numberFrom, so a short line such as "2 0"
// is refused at the band-limit check.
CommandLineRequest modeLine(std::string_view line, const std::filesystem::path& startFolder) {
  std::size_t at = 0;
  const auto mode = numberFrom<int>(nextWord(line, at));
  const auto low = numberFrom<int>(nextWord(line, at));
  const auto high = numberFrom<int>(nextWord(line, at));
  const auto seconds = numberFrom<float>(nextWord(line, at));
  if (!mode || *mode < 1 || *mode > kLastMode) return usage("The mode must be 1 ... 10.");
  if (!low || !high) return usage("The band limits must be whole numbers of Hz.");
  // std::from_chars accepts "nan" and "inf" for floats, hence the isfinite test besides the lower
  // bound.
  if (!seconds || !std::isfinite(*seconds) || *seconds < kShortestWidthSeconds) {
    return usage("The display width must be at least 1 second.");
  }
  CommandLineRequest request;
  request.kind = CommandLineRequest::Kind::Run;
  request.mode = *mode;
  // Limits given the wrong way round are swapped: 8000 100 becomes 100 ... 8000.
  request.lowHz = std::min(*low, *high);
  request.highHz = std::max(*low, *high);
  request.seconds = *seconds;
  if (*mode < kFirstScanInputMode) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at == line.size()) return usage("Modes 1 ... 6 need a wave file name.");
    // Everything after the seconds word, spaces included, is the file name; for modes 7 ... 10
    // that rest of the line is ignored.
    request.file = resolved(std::string(line.substr(at)), startFolder);
  }
  return request;
}

}  // namespace

CommandLineRequest parseCommandLine(
    const std::vector<std::string>& arguments, const std::filesystem::path& startFolder,
    const std::function<bool(const std::filesystem::path&)>& isFile) {
  std::string joined;
  for (const auto& argument : arguments) {
    // Arguments are rejoined with single spaces, so a name the shell split, such as "a" and
    // "b/c.wav", becomes one name again.
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  std::string_view line(joined);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // A line of nothing but spaces gives the default request, Kind::None.
  if (line.empty()) return {};

  CommandLineRequest request;
  request.kind = CommandLineRequest::Kind::ScanFile;
  // The whole line is tried as an existing file first, so an existing file whose name starts with
  // a digit is scanned instead of read as a mode line.
  if (const auto whole = resolved(std::string(line), startFolder); isFile(whole)) {
    request.file = whole;
    return request;
  }
  if (line.front() >= '0' && line.front() <= '9') return modeLine(line, startFolder);

  // A name that is no file as a whole: up to the first space after its folder part.
  const std::size_t lastSlash = line.rfind('/');
  // The cut starts at the last '/', so spaces in the folder part stay in the name: "x y/take.wav
  // extra" gives "x y/take.wav"; with no space after it the whole line is kept. The name is not
  // checked for existence.
  const std::size_t space = line.find(' ', lastSlash == std::string_view::npos ? 0 : lastSlash);
  request.file = resolved(std::string(line.substr(0, space)), startFolder);
  return request;
}

CommandLineRequest checkCommandLineBand(const CommandLineRequest& request, int sampleRateHz,
                                        bool logScale) {
  if (request.kind != CommandLineRequest::Kind::Run) return request;
  // Integer division: 44100 gives 22050, which is itself allowed as the high limit.
  const int nyquistHz = sampleRateHz / 2;
  if (request.lowHz < 0 || request.lowHz >= request.highHz || request.highHz > nyquistHz) {
    return usage("The band must satisfy 0 <= low < high <= " + std::to_string(nyquistHz) +
                 " Hz (half the sample rate).");
  }
  if (logScale && request.lowHz < kLowestLogHz) {
    return usage("On the Log and Oct/3 scales the low band limit must be at least 20 Hz.");
  }
  return request;
}

}  // namespace tolk
