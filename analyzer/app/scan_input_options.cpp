/*
 * Turns the arguments after "scan-input" into ScanInputOptions in a single pass. Options that
 * belong to scan-input take the next argument as their value and are checked for range here. Any
 * other option is handed to the analyze parser, which writes into the embedded AnalyzeOptions, so
 * the analysis, map log and image options work as they do for "analyze". --begin, --end and
 * --slicelog are refused before that hand-off. When an option is repeated, the last one wins, and
 * the rule that --trigger needs --record is checked only after every argument has been read.
 */
#include "analyzer/app/scan_input_options.h"

#include <charconv>
#include <set>

#include "analyzer/app/cli_errors.h"

namespace tolk {

namespace {

// The trigger range in the internal level scale, matching the refusal text and the help.
constexpr int kLowestTriggerLevel = 30;
constexpr int kHighestTriggerLevel = 120;

// The whole text must parse as a number: "2.5" passes, while "2.5s", an empty text or one with
// leading blanks is refused.
double number(const std::string& option, const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("option " + option + " needs a number, not '" + text + "'");
  return value;
}

// Refuses anything with a fraction, so "8000" and "8000.0" both give 8000, but "8000.5" is
// refused.
int whole(const std::string& option, const std::string& text) {
  const double value = number(option, text);
  if (value != double(int(value))) throw UsageError("option " + option + " needs a whole number");
  return int(value);
}

ScanView viewNamed(const std::string& option, const std::string& name) {
  if (name == "scroll1") return ScanView::Scroll1;
  if (name == "scroll2") return ScanView::Scroll2;
  if (name == "scope1") return ScanView::Scope1;
  if (name == "scope2") return ScanView::Scope2;
  throw UsageError("option " + option + " is one of scroll1, scroll2, scope1, scope2, not '" +
                   name + "'");
}

}  // namespace

ScanInputOptions parseScanInputOptions(const std::vector<std::string>& args) {
  ScanInputOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Refused here, before the analyze parser could accept them.
    if (option == "--begin" || option == "--end" || option == "--slicelog")
      throw UsageError("option " + option + " is not for scan-input");
    static const std::set<std::string> ownOptions{"--device",   "--seconds", "--rate",
                                                  "--channels", "--bits",    "--record",
                                                  "--trigger",  "--display"};
    // Options that are not scan-input's own go to the analyze parser. Only one that neither parser
    // knows is an unknown option.
    if (!ownOptions.contains(option)) {
      if (applyAnalyzeOption(o.analysis, args, i)) continue;
      throw UsageError("unknown option '" + option + "'");
    }
    // Checked before the index advances, so args[++i] is always in range.
    if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--device") {
      o.device = value;
    } else if (option == "--seconds") {
      o.seconds = number(option, value);
      // Written as a negation so that a parsed "nan" is also refused along with zero and negative
      // values.
      if (!(*o.seconds > 0)) throw UsageError("option --seconds must be above 0");
    } else if (option == "--rate") {
      const int rate = whole(option, value);
      if (rate < 8000 || rate > 96000) throw UsageError("option --rate takes 8000 ... 96000 Hz");
      o.sampleRateHz = std::uint32_t(rate);
    } else if (option == "--channels") {
      const int channels = whole(option, value);
      if (channels != 1 && channels != 2) throw UsageError("option --channels is 1 or 2");
      o.channels = std::uint16_t(channels);
    } else if (option == "--bits") {
      const int bits = whole(option, value);
      if (bits != 16 && bits != 24) throw UsageError("option --bits is 16 or 24");
      o.bits = std::uint16_t(bits);
    } else if (option == "--record") {
      o.record = value;
    } else if (option == "--trigger") {
      const int level = whole(option, value);
      if (level < kLowestTriggerLevel || level > kHighestTriggerLevel)
        throw UsageError("option --trigger takes a level from 30 to 120");
      o.triggerLevel = level;
    } else {
      // --display is one of scan-input's own options, so the analyze parser never sees it. Scroll1
      // maps to Scroll1, and each other view, scope1 included, maps to Scroll2.
      o.view = viewNamed(option, value);
      // The stretch the ring kept is analysed in a scroll view.
      o.analysis.session.analysis.displayMode =
          o.view == ScanView::Scroll1 ? DisplayMode::Scroll1 : DisplayMode::Scroll2;
    }
  }
  // Checked after the loop, so the order of --trigger and --record does not matter.
  if (o.triggerLevel && !o.record) throw UsageError("option --trigger needs --record");
  return o;
}

}  // namespace tolk
