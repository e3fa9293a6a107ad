#pragma once

#include <optional>
#include <string_view>

namespace tolk {

// A finite decimal number typed into a dialog's box, spaces around it allowed
// and a comma taken as the decimal point; nothing for anything else ("",
// "abc", "1e999", "nan"). The same in every locale.
std::optional<double> parseTypedNumber(std::string_view text);

}  // namespace tolk
