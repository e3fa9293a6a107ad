#pragma once

#include <cstdint>

namespace tolk {

// Spectrum levels are stored as codes in quarter decibels: 40 log10(power),
// rounded half away from zero, where power is a power density N * M^2 / rate
// (or a mean of such values). A power that is not above 0 (or not a number)
// gives 0, which also stands for "no energy".
std::int16_t levelCode(double power);

}  // namespace tolk
