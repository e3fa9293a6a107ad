/*
 * Maps the integer radio-button ids kept in the settings to the analysis's enums. Any id that
 * matches no case falls back to a default: Scroll2, Linear or Dual.
 */
#include "analyzer/shell/setting_choices.h"

#include "analyzer/settings/setting_ids.h"

namespace tolk {

DisplayMode displayModeOf(int displayMode) {
  // Only kScroll1 gives Scroll1; every other value, unknown ones included, gives Scroll2.
  return displayMode == ids::kScroll1 ? DisplayMode::Scroll1 : DisplayMode::Scroll2;
}

FrequencyScale freqScaleOf(int freqScale) {
  switch (freqScale) {
    case ids::kLog:
      return FrequencyScale::Log;
    case ids::kOctave3:
      return FrequencyScale::ThirdOctave;
    default:
      return FrequencyScale::Linear;
  }
}

ChannelSelect channelSelectOf(int channelSelect) {
  switch (channelSelect) {
    case ids::kLeft:
      return ChannelSelect::Left;
    case ids::kRight:
      return ChannelSelect::Right;
    default:
      return ChannelSelect::Dual;
  }
}

}  // namespace tolk
