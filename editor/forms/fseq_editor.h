#pragma once

#include <memory>

#include "editor/audition/sound_output.h"
#include "editor/forms/audition_controller.h"
#include "editor/forms/editor_context.h"
#include "editor/forms/ui_services.h"
#include "editor/forms/unit1.h"
#include "editor/forms/unit2.h"
#include "editor/forms/unit3.h"
#include "editor/forms/unit4.h"
#include "editor/forms/unit5.h"
#include "editor/forms/unit6.h"
#include "editor/forms/unit7.h"
#include "editor/forms/unit8.h"
#include "editor/midi/midi_device_set.h"

namespace fseq {

// The eight windows, in the order they are created.
struct EditorWindows {
  TForm1* form1 = nullptr;
  TForm2_Edit* form2 = nullptr;
  TForm3* form3 = nullptr;
  TForm4* form4 = nullptr;
  TForm5_Plots* form5 = nullptr;
  TForm6_Settings* form6 = nullptr;
  TForm7* form7 = nullptr;
  TForm8* form8 = nullptr;
};

// The editor as a whole: the shared context and the eight windows, created
// in the order TForm1 … TForm8 and destroyed together, with the UiServices
// every box goes through, the MIDI devices of the upload window and the sound
// output the play controls of the main window and the frames plot play
// through. Only the
// main window ends the program when it closes; the others are hidden and
// shown on demand (EditorContext::showWindow), none modal.
class FseqEditor {
 public:
  FseqEditor(UiServices& ui, MidiDeviceSet& midi, SoundOutput& sound);
  ~FseqEditor();
  FseqEditor(const FseqEditor&) = delete;
  FseqEditor& operator=(const FseqEditor&) = delete;

  EditorContext& context() { return context_; }
  const EditorWindows& windows() const { return windows_; }
  AuditionController& audition() { return audition_; }

 private:
  QWidget* window(EditorWindow window) const;

  EditorContext context_;
  AuditionController audition_;
  EditorWindows windows_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2_Edit> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<TForm4> form4_;
  std::unique_ptr<TForm5_Plots> form5_;
  std::unique_ptr<TForm6_Settings> form6_;
  std::unique_ptr<TForm7> form7_;
  std::unique_ptr<TForm8> form8_;
};

}  // namespace fseq
