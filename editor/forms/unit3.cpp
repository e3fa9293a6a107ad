/*
 * Builds the "Midi Note Numbers" picture window from the note-number picture.
 */
#include "editor/forms/unit3.h"

#include "editor/plots/note_pictures.h"

TForm3::TForm3(QWidget* parent)
    : PictureWindow("Midi Note Numbers", fseq::drawMidiNoteNumbers(), parent) {}
