#pragma once

#include "analyzer/display/color_scale.h"
#include "analyzer/settings/analysis_settings.h"

namespace tolk {

// The colours the settings' palette choice names: CB, BW, or the User points
// kept in the settings (CB while the user has never edited them).
ColorScale activeColors(const AnalysisSettings& settings);

}  // namespace tolk
