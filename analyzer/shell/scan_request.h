#pragma once

#include <vector>

#include "analyzer/scan/scan_settings.h"
#include "analyzer/scope/scope_view.h"
#include "analyzer/settings/analysis_settings.h"

namespace tolk {

// What a Scan Input run asks for, from the window's settings as the Scan
// Input dialog left them. `completeParameters`: the settings carry an FFT
// size and resolution to use instead of the automatic choice.
ScanInputRequest scanRequestFromSettings(const AnalysisSettings& settings, bool completeParameters);

// The view of the spectrum plot of a Scope 1 or Scope 2 run.
ScopeView scopeViewFromSettings(const AnalysisSettings& settings, bool grid);

// The channels of a column a scroll view draws, lowest band first.
std::vector<int> shownChannelsOf(const AnalysisSettings& settings);

}  // namespace tolk
