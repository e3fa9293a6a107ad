#pragma once

#include "analyzer/analysis/image_layout.h"
#include "analyzer/dsp/row_levels.h"

namespace tolk {

// The analysis's names for the radio-button choices kept in the settings.
DisplayMode displayModeOf(int displayMode);  // Scroll 1 or Scroll 2
FrequencyScale freqScaleOf(int freqScale);
ChannelSelect channelSelectOf(int channelSelect);

}  // namespace tolk
