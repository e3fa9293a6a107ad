#include "analyzer/text/number_text.h"

#include <charconv>

namespace tolk {

std::string fixedDecimals(double value, int decimals) {
  char text[352];  // room for the largest double in fixed notation
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return {text, end.ptr};
}

std::string leftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace tolk
