/*
 * Copies the frames, pitch settings and mixer that the synthesizer needs out of a document into a
 * sequence the sound thread can keep.
 */
#include "editor/audition/audition_sequence.h"

#include <algorithm>

namespace fseq {

AuditionSequence AuditionSequence::of(const FseqDocument& document, const UploadMixer& mixer) {
  AuditionSequence sequence;
  sequence.frames = document.frames;
  // A count of 0 or less becomes 1 and a count above kMaxFrames becomes kMaxFrames, so the
  // synthesizer never indexes past the frames array.
  sequence.frameCount = std::clamp(document.frameCount, 1, kMaxFrames);
  sequence.pitchMode = document.settings.pitchMode;
  sequence.noteAssign = document.settings.noteAssign;
  sequence.pitchTuning = document.settings.pitchTuning;
  sequence.mixer = mixer;
  return sequence;
}

}  // namespace fseq
