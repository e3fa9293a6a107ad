#pragma once

#include <string>
#include <vector>

#include "analyzer/parameters/dialog_template.h"

namespace tolk {

enum class ControlKind { Radio, Edit, ScrollBar, Button };

// A labelled group of controls, its members in the order a user tabs through them.
struct ControlGroup {
  std::string caption;
  std::vector<int> members;
};

// The groups of a template, in reading order; the OK, Cancel and Reset
// buttons are not part of any group.
std::vector<ControlGroup> groupsOf(DialogTemplate dialog);

// Every control of a template, buttons last.
std::vector<int> controlsOf(DialogTemplate dialog);

ControlKind kindOf(int control);

// The text beside a radio button, on a button, or beside a level bar ("Max",
// "Min"); empty for other controls.
std::string captionOfControl(int control);

// Edit boxes the user types into; the others only show values. Their
// longest text: 11 characters for begin and end, 7 for the rest.
bool isTypedEdit(DialogTemplate dialog, int control);
int maxTextLength(int control);

}  // namespace tolk
