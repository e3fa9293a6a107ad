/*
 * Builds the menu bar from lists of command numbers and labels. MenuBuilder adds each item as an
 * action and names it after its number. It connects the item's trigger to the dispatch callback
 * with that number and stores it in the shared map. Choice submenus then make their items
 * checkable and put them into one exclusive action group. The returned map is how the window later
 * checks and enables items by command number.
 */
#include "analyzer/shell/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "analyzer/shell/command_ids.h"

namespace tolk {

namespace {

struct Item {
  // A zero id works as the separator marker because none of the command numbers is zero.
  int id;  // 0: a separator
  const char* text;
};

class MenuBuilder {
 public:
  // Both the map and the callback are held by reference. They are the caller's, so they must
  // outlive the builder, as they do inside buildMainMenu.
  MenuBuilder(std::map<int, QAction*>& actions, const std::function<void(int)>& dispatch)
      : actions_(actions), dispatch_(dispatch) {}

  void add(QMenu& menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
      if (item.id == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(item.text);
      action->setObjectName(QString("id%1").arg(item.id));
      QObject::connect(action, &QAction::triggered,
                       [dispatch = dispatch_, id = item.id] { dispatch(id); });
      // A repeated number would overwrite the earlier map entry, leaving that action connected but
      // out of the map's reach.
      actions_[item.id] = action;
    }
  }

  // A submenu whose items are one choice with a check mark.
  QMenu* choices(QMenu& menu, const char* title, std::initializer_list<Item> items) {
    QMenu* sub = menu.addMenu(title);
    add(*sub, items);
    // The group is parented to the submenu, so it is deleted along with it. A QActionGroup is
    // exclusive by default, so checking one item unchecks the others.
    auto* group = new QActionGroup(sub);
    for (const Item& item : items) {
      // Looks up the actions that add has just stored under these same numbers.
      actions_[item.id]->setCheckable(true);
      group->addAction(actions_[item.id]);
    }
    return sub;
  }

 private:
  std::map<int, QAction*>& actions_;
  const std::function<void(int)>& dispatch_;
};

}  // namespace

std::map<int, QAction*> buildMainMenu(QMenuBar& bar, const std::function<void(int)>& dispatch) {
  using namespace commands;
  std::map<int, QAction*> actions;
  MenuBuilder builder(actions, dispatch);

  QMenu* functions = bar.addMenu("&Functions");
  builder.add(*functions, {{kScanInput, "F1 - Scan Input"},
                           {kScanFile, "F2 - Scan File"},
                           {kAnalyzeFile, "F3 - Analyze File"},
                           {kAnalyzeBatch, "F4 - Analyze File Batch"},
                           {0, ""},
                           {kChangeParameters, "F5 - Change Parameters"},
                           {kRestoreParameters, "F6 - Restore Parameters"},
                           {kColorScale, "F7 - Spectrum Color Scale"}});

  QMenu* file = bar.addMenu("F&ile");
  builder.add(
      *file,
      {{kLogSpectrum, "Log Spectrum"}, {kLogPoints, "Log Points"}, {kSaveWave, "Save Wave"}});
  QMenu* screenImage = file->addMenu("Save Screen Image");
  builder.add(*screenImage,
              {{kSaveCurrentWindow, "Current Window"}, {kSaveEntireImage, "Entire Veltrix"}});
  builder.add(*file, {{kPrintWindow, "Print Window"}, {0, ""}, {kExit, "Exit"}});
  // Submenu actions have no command number and are not in the map. Naming them lets
  // updateMenuStates find them with findChild.
  screenImage->menuAction()->setObjectName("saveScreenImage");

  QMenu* preferences = bar.addMenu("&Preferences");
  builder.choices(*preferences, "Analysis Controls",
                  {{kAutomaticControls, "Automatic Controls"},
                   {kManualControls, "Manual Controls"},
                   {kUltrasoundControls, "Ultrasound Controls"}});
  builder.choices(
      *preferences, "Display Pointers",
      {{kTargetBox, "Target Box"}, {kWhiteCross, "White Cross"}, {kBlackCross, "Black Cross"}});
  builder.choices(*preferences, "Display Freq Mark", {{kFreqMarkOn, "On"}, {kFreqMarkOff, "Off"}});
  QMenu* gainLock = builder.choices(*preferences, "SPL Cal Gain Lock",
                                    {{kGainLockOn, "On"}, {kGainLockOff, "Off"}});
  // Named for the same reason: updateMenuStates enables this submenu by name once SPL calibration
  // is set.
  gainLock->menuAction()->setObjectName("splCalGainLock");
  builder.choices(*preferences, "Variables",
                  {{kVariablesAdjust, "Adjust"}, {kVariablesFreeze, "Freeze"}});

  QMenu* calibration = bar.addMenu("&Calibration");
  QMenu* spl = calibration->addMenu("Sound Pressure Level Cal");
  builder.add(*spl, {{kSplCalibrate, "Calibrate"}, {kSplClear, "Clear"}});
  QMenu* response = calibration->addMenu("Frequency Response Cal");
  builder.add(*response, {{kResponseCalibrate, "Calibrate"}, {kResponseClear, "Clear"}});
  builder.add(*calibration, {{kCalibrationStatus, "Calibration Status"}});

  QMenu* help = bar.addMenu("&Help");
  QMenu* quickStart = help->addMenu("Quick Start");
  builder.add(*quickStart, {{kQuickStartRecording, "Veltrix && Scope"},
                            {kQuickStartSoundCard, "Sound Card && Volume"}});
  builder.add(*help, {{kHelpTopics, "Help Topics"}, {kAbout, "About Veltrix"}});
  return actions;
}

}  // namespace tolk
