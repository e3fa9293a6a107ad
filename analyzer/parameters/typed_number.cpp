/*
 * Turns text typed into a box into a finite double: outer spaces are trimmed, one leading plus is
 * dropped, the first comma becomes a point, and std::from_chars must then read every remaining
 * character.
 */
#include "analyzer/parameters/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tolk {

std::optional<double> parseTypedNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars takes no leading plus sign, so one is removed here; a minus stays for it to
  // read, and a second one ("--1") fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string normalised(text);
  if (const auto comma = normalised.find(','); comma != std::string::npos) normalised[comma] = '.';
  double value = 0;
  const char* end = normalised.data() + normalised.size();
  const auto [stop, error] = std::from_chars(normalised.data(), end, value);
  // from_chars reads "nan" and "inf", so isfinite turns them away; "1e999" fails as out of range,
  // and "1.2.3" leaves stop short of end.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tolk
