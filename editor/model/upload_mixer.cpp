/*
 * Multiplies in 64 bits so level × percent cannot overflow, then rounds ties to even and clamps
 * the result to 0 … 127.
 */
#include "editor/model/upload_mixer.h"

#include <algorithm>

#include "editor/model/rounding.h"

namespace fseq {

std::int32_t mixedLevel(std::int32_t level, std::int32_t percent) {
  const std::int64_t scaled =
      roundHalfEven(static_cast<double>(std::int64_t{level} * percent) / 100);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, 0, 127));
}

}  // namespace fseq
