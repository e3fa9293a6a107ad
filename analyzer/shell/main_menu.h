#pragma once

#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenuBar;

namespace tolk {

// Menu 144 of the main window: one action per command, named "id<number>",
// each sending its number to `dispatch`. Returns the actions by number.
std::map<int, QAction*> buildMainMenu(QMenuBar& bar, const std::function<void(int)>& dispatch);

}  // namespace tolk
