/*
 * Saves PNG pictures of the editor's eight windows into a folder. It creates the folder, saves the
 * sample sequence into a temporary folder, and loads it through the main window, then shows frame
 * 100. Each window is then shown, grabbed and hidden in turn. Interface messages are collected in
 * a string stream, and any message or exception during loading counts as failure. It returns 1
 * with a message on err at the first failure, and 0 once every picture is written.
 */
#include "editor/app/editor_screenshots.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/app/sample_sequence.h"
#include "editor/app/stream_ui_services.h"
#include "editor/audition/rtaudio_output.h"
#include "editor/forms/fseq_editor.h"
#include "editor/model/file_operations.h"

namespace fseq {

namespace {

constexpr int kShownFrame = 100;

// Loads the sample through the main window's "Load .syx", as a user would.
void loadSample(FseqEditor& editor, const QString& file) {
  // The sequence is first written to a real file, so that loadSysex reads it the same way it would
  // read a user's file.
  saveSyxFile(file.toStdString(), sampleSequence(), UploadMixer{});
  editor.windows().form1->loadSysex(file);
  editor.context().setCurrentFrame(kShownFrame);
}

}  // namespace

int writeEditorScreenshots(const std::filesystem::path& folder, MidiDeviceSet& midi,
                           std::ostream& err) {
  std::error_code error;
  // The error_code overload reports a failure instead of throwing; a folder that already exists is
  // not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    err << "fseq-editor: " << folder.string() << ": " << error.message() << "\n";
    return 1;
  }
  // The scratch folder and the sample file in it are removed when scratch goes out of scope.
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    err << "fseq-editor: cannot create a temporary folder: " << scratch.errorString().toStdString()
        << "\n";
    return 1;
  }
  std::ostringstream messages;
  // Interface messages are collected rather than shown, so the load can be judged from them.
  StreamUiServices ui(messages);
  RtAudioOutput sound("fseq-editor");  // never opened: the pictures play nothing
  FseqEditor editor(ui, midi, sound);
  try {
    loadSample(editor, scratch.filePath("Vowels.syx"));
  } catch (const std::exception& failure) {
    messages << failure.what() << "\n";
  }
  // Any message at all counts as a failed load, even when nothing was thrown.
  if (!messages.str().empty()) {
    err << "fseq-editor: cannot load the sample sequence:\n" << messages.str();
    return 1;
  }

  const EditorWindows& windows = editor.windows();
  const std::vector<std::pair<const char*, QWidget*>> shots = {
      {"TForm1", windows.form1},       {"TForm2_Edit", windows.form2},
      {"TForm3", windows.form3},       {"TForm4", windows.form4},
      {"TForm5_Plots", windows.form5}, {"TForm6_Settings", windows.form6},
      {"TForm7", windows.form7},       {"TForm8", windows.form8}};
  for (const auto& [name, window] : shots) {
    // Processing events lets the newly shown window lay itself out and paint before it is grabbed.
    window->show();
    QApplication::processEvents();
    const std::filesystem::path file = folder / (std::string(name) + ".png");
    // Each picture is named after its window entry, such as TForm1.png. The first one that cannot
    // be saved stops the run, and pictures already written stay.
    if (!window->grab().save(QString::fromStdString(file.string()), "PNG")) {
      err << "fseq-editor: cannot write " << file.string() << "\n";
      return 1;
    }
    window->hide();
  }
  return 0;
}

}  // namespace fseq
