#include <QGuiApplication>
#include <QHashSeed>
#include <iostream>
#include <string>
#include <vector>

#include "analyzer/help/help_pdf.h"

int main(int argc, char** argv) {
  // A build tool: it draws onto PDF pages only and never needs a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The PDF writer lists the fonts in hash order: a fixed seed keeps their
  // order, and so the file, the same from one build to the next.
  QHashSeed::setDeterministicGlobalSeed();
  QGuiApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tolk::runHelpPdfTool(args, std::cerr);
}
