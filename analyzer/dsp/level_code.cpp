#include "analyzer/dsp/level_code.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyzer/base/rounding.h"

namespace tolk {

std::int16_t levelCode(double power) {
  if (!(power > 0.0)) return 0;
  const int code = roundToInt(40.0 * std::log10(power));
  return std::int16_t(std::clamp<int>(code, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max()));
}

}  // namespace tolk
