#pragma once

#include <QFont>

namespace tolk {

// The label fonts: Arial, Times New Roman and Courier New, drawn with their
// metric-compatible Liberation fonts.
enum class LabelFont { Arial, Times, Courier };

// The font of `family` with a character height of `pixelHeight` pixels. The
// Liberation fonts are registered on first use (a Qt GUI application must exist).
QFont labelFont(LabelFont family, int pixelHeight);

}  // namespace tolk
