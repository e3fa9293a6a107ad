/*
 * Parses the options that follow "analyze" into an AnalyzeOptions. A table, built once, maps each
 * option that takes a value to a handler that checks the value and stores it. The flags
 * --time-origin-zero and --timings, which take no value, are handled before the table is looked
 * at. applyAnalyzeOption handles one option and reports whether it knew it, so a caller can mix
 * these options with its own. parseAnalyzeOptions needs the file name first and refuses any option
 * it does not know. Every refused value throws UsageError naming the option and the text given.
 */
#include "analyzer/app/analyze_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace tolk {

namespace {

constexpr int kSmallestWindow = 200;
constexpr int kLargestWindow = 20000;
constexpr int kLargestImageWidth = 12000;

// The whole text must be used: from_chars stops at 'a' in "12abc", so it is refused, as are empty
// text and a leading '+'; "1e3" gives 1000.
double number(const std::string& option, const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw UsageError("option " + option + " needs a number, not '" + text + "'");
  }
  return value;
}

// value != int(value) refuses fractions: "2.5" is refused, "3.0" gives 3. Both ends of the range
// are allowed.
int integer(const std::string& option, const std::string& text, int lowest, int highest) {
  const double value = number(option, text);
  if (value != int(value) || value < lowest || value > highest) {
    throw UsageError("option " + option + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'");
  }
  return int(value);
}

// "A<separator>B" split at the first separator.
std::pair<std::string, std::string> pairOf(const std::string& option, const std::string& text,
                                           char separator) {
  const auto at = text.find(separator);
  // Both sides must be non-empty, so ":x", "5:" and "5" are refused; "250:a:b.txt" splits into
  // "250" and "a:b.txt" because only the first separator counts.
  if (at == std::string::npos || at == 0 || at + 1 == text.size()) {
    throw UsageError("option " + option + " needs the form A" + separator + "B, not '" + text +
                     "'");
  }
  return {text.substr(0, at), text.substr(at + 1)};
}

// On an unknown name the message lists every accepted name in the map's sorted order, e.g.
// "linear, log, oct3" for --scale.
template <class T>
T choice(const std::string& option, const std::string& text, const std::map<std::string, T>& map) {
  const auto found = map.find(text);
  if (found != map.end()) return found->second;
  std::string names;
  for (const auto& [name, value] : map) names += (names.empty() ? "" : ", ") + name;
  throw UsageError("option " + option + " is one of " + names + ", not '" + text + "'");
}

using Handler =
    std::function<void(AnalyzeOptions&, const std::string& option, const std::string& value)>;

// Each handler overwrites its field, so an option given twice keeps its later value; --slicelog
// adds to a list instead.
std::map<std::string, Handler> handlers() {
  std::map<std::string, Handler> h;
  h["--image"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    // The format is worked out from the file name; any name that yields none is refused.
    const auto format = imageFormatFor(v);
    if (!format) throw UsageError("option " + opt + " needs a .bmp or .jpg file, not '" + v + "'");
    o.image = v;
    o.imageSettings.format = *format;
  };
  h["--image-width"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.imageSettings.targetWidth = integer(opt, v, 16, kLargestImageWidth);
  };
  h["--quality"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.imageSettings.jpegQuality = integer(opt, v, 1, 100);
  };
  // Setting a density also switches its unit to inches.
  h["--dpi"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.imageSettings.density.unit = JpegDensity::Unit::Inches;
    o.imageSettings.density.dpi = integer(opt, v, 1, 65535);
  };
  h["--maplog"] = [](AnalyzeOptions& o, const std::string&, const std::string& v) { o.mapLog = v; };
  h["--slicelog"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    // "--slicelog 1500:slice.txt" gives an end of 1500 ms and the file slice.txt; a negative time
    // is refused.
    const auto [ms, file] = pairOf(opt, v, ':');
    const double endMs = number(opt, ms);
    if (endMs < 0) throw UsageError("option " + opt + " needs a time of 0 ms or more");
    o.sliceLogs.push_back({endMs, file});
  };
  h["--window"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    // "1280x800" gives width 1280 and height 800; each side must lie from 200 to 20000.
    const auto [w, hgt] = pairOf(opt, v, 'x');
    o.session.windowWidth = integer(opt, w, kSmallestWindow, kLargestWindow);
    o.session.windowHeight = integer(opt, hgt, kSmallestWindow, kLargestWindow);
  };
  h["--display"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.displayMode = choice<DisplayMode>(
        opt, v, {{"scroll1", DisplayMode::Scroll1}, {"scroll2", DisplayMode::Scroll2}});
  };
  h["--scale"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.freqScale = choice<FrequencyScale>(opt, v,
                                                          {{"linear", FrequencyScale::Linear},
                                                           {"log", FrequencyScale::Log},
                                                           {"oct3", FrequencyScale::ThirdOctave}});
  };
  h["--low"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.lowBandLimitHz = integer(opt, v, 0, 10000000);
  };
  h["--high"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.highBandLimitHz = integer(opt, v, 1, 10000000);
  };
  // Only the width must be above zero; --begin and --end take any number here.
  h["--width"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.displayWidthSeconds = number(opt, v);
    if (o.session.analysis.displayWidthSeconds <= 0)
      throw UsageError("option " + opt + " must be above 0");
  };
  h["--begin"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.beginSeconds = number(opt, v);
  };
  h["--end"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.endSeconds = number(opt, v);
  };
  // size & (size - 1) is zero only for a power of two: 4096 & 4095 is 0, while 3000 & 2999 is not.
  // Within the range this leaves 512, 1024, 2048, 4096, 8192 and 16384.
  h["--fft"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    const int size = integer(opt, v, 512, 16384);
    if ((size & (size - 1)) != 0) throw UsageError("option " + opt + " needs a power of two");
    o.session.analysis.fftSize = size;
  };
  h["--resolution"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    const double hz = number(opt, v);
    if (hz <= 0) throw UsageError("option " + opt + " must be above 0");
    o.session.analysis.freqResolutionHz = float(hz);
  };
  h["--averaging"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.averagingTimeMs = integer(opt, v, 0, 600000);
  };
  h["--palette"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.palette =
        choice<PaletteChoice>(opt, v, {{"cb", PaletteChoice::CB}, {"bw", PaletteChoice::BW}});
  };
  h["--levels"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    // The search starts at index 1, so ":80" has no separator and is refused; "-10:80" splits at 3
    // into "-10" and "80".
    const auto at = v.find(':', 1);
    if (at == std::string::npos) throw UsageError("option " + opt + " needs the form MIN:MAX");
    o.session.analysis.levelMin = integer(opt, v.substr(0, at), -60, 120);
    o.session.analysis.levelMax = integer(opt, v.substr(at + 1), -60, 120);
    // Equal values are refused as well; MIN must be strictly below MAX.
    if (o.session.analysis.levelMax <= o.session.analysis.levelMin) {
      throw UsageError("option " + opt + " needs MIN below MAX");
    }
  };
  h["--channel"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.channelSelect = choice<ChannelSelect>(opt, v,
                                                             {{"left", ChannelSelect::Left},
                                                              {"right", ChannelSelect::Right},
                                                              {"dual", ChannelSelect::Dual}});
  };
  h["--gain"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.session.analysis.gainAttenuationDb = number(opt, v);
  };
  h["--font"] = [](AnalyzeOptions& o, const std::string& opt, const std::string& v) {
    o.imageSettings.labelFont = choice<LabelFont>(opt, v,
                                                  {{"arial", LabelFont::Arial},
                                                   {"times", LabelFont::Times},
                                                   {"courier", LabelFont::Courier}});
  };
  return h;
}

}  // namespace

bool applyAnalyzeOption(AnalyzeOptions& options, const std::vector<std::string>& args,
                        std::size_t& at) {
  // Built on the first call and shared by all later ones.
  static const auto table = handlers();
  const std::string& option = args[at];
  if (option == "--time-origin-zero") {
    options.session.timeOriginZero = true;
    return true;
  }
  if (option == "--timings") {
    options.timings = true;
    return true;
  }
  const auto handler = table.find(option);
  if (handler == table.end()) return false;
  // A known option as the last argument has no value and is refused.
  if (at + 1 >= args.size()) throw UsageError("option " + option + " needs a value");
  // at moves onto the value, so the caller's next step goes past it.
  handler->second(options, option, args[++at]);
  return true;
}

AnalyzeOptions parseAnalyzeOptions(const std::vector<std::string>& args) {
  // The file must come first; a first argument starting with "--" means it is missing.
  if (args.empty() || args[0].rfind("--", 0) == 0) throw UsageError("analyze needs a wave file");
  AnalyzeOptions options;
  options.session.analysis.file = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Each option either advances i past its value inside applyAnalyzeOption or stops the parse
    // with an error.
    if (!applyAnalyzeOption(options, args, i)) throw UsageError("unknown option '" + args[i] + "'");
  }
  return options;
}

}  // namespace tolk
