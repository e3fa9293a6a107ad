/*
 * Owns the editor's windows and connects the context's window requests to them. The constructor
 * makes each form with the services it needs. It stores the raw pointer in windows_ and the owning
 * pointer in the matching formN_ member. It then connects EditorContext::windowRequested, with
 * form1 as receiver, to showWindow on the widget that window() picks. The destructor clears the
 * raw pointers and then destroys the forms from form8 down to form1.
 */
#include "editor/forms/fseq_editor.h"

#include "editor/forms/window_helpers.h"

namespace fseq {

namespace {

// Records a new window; only the main window ends the program on closing.
template <typename Form>
void keep(std::unique_ptr<Form>& owner, Form*& slot, std::unique_ptr<Form> form,
          bool main = false) {
  if (!main) form->setAttribute(Qt::WA_QuitOnClose, false);
  slot = form.get();
  owner = std::move(form);
}

}  // namespace

FseqEditor::FseqEditor(UiServices& ui, MidiDeviceSet& midi, SoundOutput& sound)
    : audition_(context_, ui, sound) {
  keep(form1_, windows_.form1, std::make_unique<TForm1>(context_, ui, audition_), true);
  keep(form2_, windows_.form2, std::make_unique<TForm2_Edit>(context_, ui));
  keep(form3_, windows_.form3, std::make_unique<TForm3>());
  keep(form4_, windows_.form4, std::make_unique<TForm4>());
  keep(form5_, windows_.form5, std::make_unique<TForm5_Plots>(context_, ui));
  keep(form6_, windows_.form6, std::make_unique<TForm6_Settings>(context_));
  keep(form7_, windows_.form7, std::make_unique<TForm7>(context_, ui, midi));
  keep(form8_, windows_.form8, std::make_unique<TForm8>(context_, ui, audition_));
  // Using form1_ as the receiver means Qt drops this connection when the main window is destroyed.
  QObject::connect(&context_, &EditorContext::windowRequested, form1_.get(),
                   [this](EditorWindow requested) { showWindow(window(requested)); });
}

FseqEditor::~FseqEditor() {
  // windows_ is emptied before the resets, so it never holds a pointer to a form that is already
  // gone.
  windows_ = {};
  form8_.reset();
  form7_.reset();
  form6_.reset();
  form5_.reset();
  form4_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
}

QWidget* FseqEditor::window(EditorWindow window) const {
  switch (window) {
    case EditorWindow::FrameValues:
      return windows_.form2;
    case EditorWindow::NoteNumbers:
      return windows_.form3;
    case EditorWindow::NoteFrequencies:
      return windows_.form4;
    case EditorWindow::FormantPlot:
      return windows_.form5;
    case EditorWindow::ImportSettings:
      return windows_.form6;
    case EditorWindow::Upload:
      return windows_.form7;
    case EditorWindow::FramesPlot:
      // FramesPlot, and any value outside the listed cases, falls through to form8.
      break;
  }
  return windows_.form8;
}

}  // namespace fseq
