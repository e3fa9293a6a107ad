#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolk {

// The texts of the dialogs' number boxes, with a point and no grouping in any locale.

// `value` with `decimals` digits after the point ("%-0.3f" and the like).
std::string fixedText(double value, int decimals);

// A finite decimal number typed by the user, spaces around it allowed and a
// comma taken as the decimal point; nothing for anything else ("", "abc",
// "1e999", "nan").
std::optional<double> parseNumber(std::string_view text);

}  // namespace tolk
