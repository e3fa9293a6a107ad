// Feeds arbitrary bytes to the settings file reader as a settings image. The
// reader must accept every image, and what it makes of one must survive
// being written and read again unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analyzer/settings/settings_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs of any length are laid over a zero image so that every field is reached.
  std::vector<std::uint8_t> image(tolk::kSettingsFileBytes, 0);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  const tolk::AnalysisSettings first = tolk::decodeSettingsImage(image, tolk::AnalysisSettings{});
  const auto written = tolk::encodeSettingsImage(first);
  const tolk::AnalysisSettings second =
      tolk::decodeSettingsImage(written, tolk::AnalysisSettings{});
  if (tolk::encodeSettingsImage(second) != written) std::abort();
  if (first.levelMax <= first.levelMin || first.freqScaleMultiplier < 1 ||
      first.freqScaleMultiplier > 32) {
    std::abort();
  }
  return 0;
}
