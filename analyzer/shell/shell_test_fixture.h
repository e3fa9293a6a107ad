#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <vector>

#include "analyzer/settings/analysis_settings.h"
#include "analyzer/shell/main_window.h"
#include "analyzer/shell/scripted_ui_services.h"
#include "test_support/temp_dir.h"

namespace tolk::testing {

// A main window of 1000 x 700 pixels on the offscreen screen, its boxes and
// dialogs scripted, its files in a folder of the test's own; every command
// it dispatches is recorded.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    std::filesystem::create_directories(dir / "program");
    std::filesystem::create_directories(dir / "scratch");
  }

  MainWindow& open(const AnalysisSettings& settings = defaultSettings()) {
    window = std::make_unique<MainWindow>(
        settings, ShellPaths{dir / "program", dir / "scratch", {dir / "program"}}, ui, live);
    QObject::connect(window.get(), &MainWindow::commandDispatched,
                     [this](int id, int) { dispatched.push_back(id); });
    window->resize(1000, 700);
    window->show();
    QCoreApplication::processEvents();
    return *window;
  }

  test_support::TempDir dir;
  ScriptedUiServices ui;
  LiveInput live;  // the sound system and clock of Scan Input, none unless a test sets them
  std::unique_ptr<MainWindow> window;
  std::vector<int> dispatched;
};

}  // namespace tolk::testing
