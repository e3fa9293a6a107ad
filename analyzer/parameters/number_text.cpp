/*
 * Formats and parses the numbers in the dialog boxes with std::to_chars and std::from_chars. These
 * functions ignore the locale, so the point is the decimal separator everywhere and no digit
 * grouping appears.
 */
#include "analyzer/parameters/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tolk {

std::string fixedText(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  // A value whose fixed form does not fit in 64 characters, such as 1e300, comes back as "0"
  // rather than as cut-off text.
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::optional<double> parseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not accept a leading plus, so one is dropped here; "++1" still fails. Only the
  // first comma becomes a point, so "1,2,3" fails the check below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string normalised(text);
  if (const auto comma = normalised.find(','); comma != std::string::npos) normalised[comma] = '.';
  double value = 0;
  const char* end = normalised.data() + normalised.size();
  const auto [stop, error] = std::from_chars(normalised.data(), end, value);
  // stop != end rejects trailing text such as "12abc". The range error rejects "1e999", and
  // isfinite rejects the "inf" and "nan" that from_chars accepts.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tolk
