#pragma once

#include <array>
#include <cstdint>

#include "editor/model/fseq_document.h"
#include "editor/model/upload_mixer.h"

namespace fseq {

// What the formant synthesizer reads of a sequence, copied out of the document
// so that the sound device's thread can hold it while the windows go on
// editing. It holds no text, so copying it allocates nothing.
struct AuditionSequence {
  std::array<FseqFrame, kMaxFrames> frames{};
  std::int32_t frameCount = kMaxFrames;
  PitchMode pitchMode = PitchMode::Fseq;
  std::int32_t noteAssign = 60;
  std::int32_t pitchTuning = 0;
  UploadMixer mixer;

  static AuditionSequence of(const FseqDocument& document, const UploadMixer& mixer);

  friend bool operator==(const AuditionSequence&, const AuditionSequence&) = default;
};

}  // namespace fseq
