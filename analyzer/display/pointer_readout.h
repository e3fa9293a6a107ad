#pragma once

#include <QPoint>
#include <optional>

#include "analyzer/analysis/file_analysis.h"
#include "analyzer/display/axes.h"
#include "analyzer/display/column_levels.h"
#include "analyzer/display/readout_panel.h"
#include "analyzer/display/window_flags.h"

namespace tolk {

// What the readouts of a Scroll display need besides the pointer. The axes
// are those the window is labelled with: displayStartMs is the time of the
// window's first visible column and imageWidth the image area's right edge
// (imageRight); in the Dual layout each half shows its channel.
struct PointerContext {
  AxesContext axes;
  int firstVisibleColumn = 0;  // the time scroll position
  float freqResolutionHz = 0;  // analysis Hz
  int levelMin = 0;            // internal dB: the lowest level shown
  int cursorFreqOffsetHz = 0;
  bool stereo = false;
  ChannelSelect channelSelect = ChannelSelect::Dual;
  // The data of the shown columns (a file's image or a live run's ring);
  // none: every level and total level reads levelMin.
  const ColumnLevels* levels = nullptr;
};

// The context of an analysed file shown with `axes`; the caller sets the
// scroll position, the cursor offset and the data to read levels from.
PointerContext pointerContextOf(const FileAnalysis& analysis, const AxesContext& axes);

// The values under the pointer and their texts.
struct PointerReadout {
  int column = 0;          // analysed column under the pointer
  int channel = 0;         // channel shown where the pointer is
  int row = 0;             // 0 = lowest frequency
  double timeMs = 0;       // shown time (ms), or the measured span
  double frequencyHz = 0;  // shown frequency, or the measured difference
  double levelDb = 0;      // shown level (dB)
  double totalLevelDb = 0;
  ReadoutTexts texts;
};

// The readouts for the pointer at `pointer` (window pixels); nothing when it
// is not over the spectrum band of the image. The level is that of the
// pointer's row in the column's data (not the pixel's colour, which grid and
// markers may cover), never below levelMin. While capturing or playing the
// time text is left empty (the elapsed time stays); the total level text is
// given only with a sound pressure level calibration; during a right-button
// measurement time and frequency are the spans from the press point.
std::optional<PointerReadout> pointerReadout(const PointerContext& context, QPoint pointer,
                                             const WindowFlags& flags);

}  // namespace tolk
