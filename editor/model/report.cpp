#include "editor/model/report.h"

#include <charconv>

namespace fseq {

std::string fixedPoint(double value, int decimals) {
  char text[352];  // room for the largest double in fixed notation
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return {text, end.ptr};
}

}  // namespace fseq
