#pragma once

#include "analyzer/settings/analysis_settings.h"

namespace tolk::testing {

// Settings with every kept field away from its default, each valid.
AnalysisSettings unusualSettings();

}  // namespace tolk::testing
