#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analyzer/settings/analysis_settings.h"

namespace tolk {

// The settings file tolk16.ini is a fixed little-endian image of this size.
inline constexpr std::size_t kSettingsFileBytes = 17476;

// The file image of the kept fields, byte for byte at their offsets; the two
// unused words at 872 and 924 are 0.
std::vector<std::uint8_t> encodeSettingsImage(const AnalysisSettings& settings);

// The kept fields of an image of exactly kSettingsFileBytes bytes, over a copy
// of `base` (which supplies the fields the file does not keep). Every field is
// checked: a choice that is not one of its numbers, a value out of its range,
// an upside-down or empty level range, a non-finite float or a text without
// its NUL takes its default, and the rest of the image is used. The in-force
// sample rate follows the stored rate choice.
AnalysisSettings decodeSettingsImage(std::span<const std::uint8_t> image,
                                     const AnalysisSettings& base);

}  // namespace tolk
