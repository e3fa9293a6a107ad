/*
 * Builds the "Note Frequencies" picture window from the note-frequency picture.
 */
#include "editor/forms/unit4.h"

#include "editor/plots/note_pictures.h"

TForm4::TForm4(QWidget* parent)
    : PictureWindow("Note Frequencies", fseq::drawNoteFrequencies(), parent) {}
