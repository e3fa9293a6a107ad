// fseq-editor: the windowed FS1R formant-sequence editor.
//   fseq-editor                     runs the editor
//   fseq-editor --screenshots DIR   writes a PNG of every window into DIR and exits
#include <QApplication>
#include <clocale>
#include <iostream>
#include <string>

#include "editor/app/editor_screenshots.h"
#include "editor/audition/rtaudio_output.h"
#include "editor/forms/fseq_editor.h"
#include "editor/forms/qt_ui_services.h"
#include "editor/midi/midi_device_set.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt took the C library's locale from the environment; numbers in files and
  // on screen are written by locale-independent code, and nothing else should
  // see a decimal comma either.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(fseq::kApplicationTitle);

  const QStringList args = QApplication::arguments();
  const bool screenshots = args.size() == 3 && args[1] == "--screenshots";
  if (!screenshots && args.size() != 1) {
    std::cerr << "usage: fseq-editor [--screenshots DIR]\n";
    return 2;
  }

  fseq::MachineMidi midi(fseq::kApplicationTitle);
  if (screenshots)
    return fseq::writeEditorScreenshots(args[2].toStdString(), midi.devices(), std::cerr);
  fseq::QtUiServices ui;
  fseq::RtAudioOutput sound("fseq-editor");
  fseq::FseqEditor editor(ui, midi.devices(), sound);
  editor.windows().form1->show();
  return QApplication::exec();
}
