#pragma once

#include <string>

namespace tolk {

// Numbers as Tolk's files, images and command-line output show them: a point
// as the decimal separator and no grouping, whatever the process's locale.

// The value in fixed-point notation with the given decimals, correctly
// rounded ("%.*f" in the C locale).
std::string fixedDecimals(double value, int decimals);

// The text padded with blanks on the right to at least the given width
// ("%-*s"), as the columns of the logs are laid out.
std::string leftAligned(std::string text, std::size_t width);

}  // namespace tolk
