// tolk: the sound spectrum analyzer's window ("Veltrix").
//   tolk [--screenshots DIR] [WAVE FILE | MODE LOW-HZ HIGH-HZ SECONDS [WAVE FILE]]
#include <QApplication>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "analyzer/app/stream_ui_services.h"
#include "analyzer/app/tolk_program.h"
#include "analyzer/shell/qt_ui_services.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const tolk::TolkArguments arguments = tolk::parseTolkArguments(args);
  if (!arguments.error.empty()) {
    std::cerr << arguments.error << "\n";
    return 2;
  }
  // Relative names on the command line are taken from the folder tolk was started in.
  std::error_code error;
  const std::filesystem::path startFolder = std::filesystem::current_path(error);

  QApplication app(argc, argv);
  // Qt took the C library's locale from the environment; numbers are written
  // by locale-independent code, and nothing else should see a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Veltrix");

  const auto environment =
      tolk::processEnvironment(QCoreApplication::applicationDirPath().toStdString());
  tolk::QtUiServices windowBoxes;
  tolk::StreamUiServices streamBoxes(std::cerr);
  tolk::UiServices& ui =
      arguments.screenshots ? static_cast<tolk::UiServices&>(streamBoxes) : windowBoxes;
  return tolk::runTolk(arguments, environment, startFolder, ui, std::cerr);
}
