#pragma once

#include <QCursor>

namespace tolk {

// The mouse pointer over the image for a pointer style (1 Target Box,
// 2 White Cross, 3 Black Cross; any other number is the Target Box).
QCursor pointerCursor(int pointerStyle);

}  // namespace tolk
