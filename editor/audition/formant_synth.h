#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/audition/audition_sequence.h"
#include "editor/audition/play_order.h"

// A formant synthesizer that voices a sequence as the frames describe it.
//
// Voiced formants F1 … F8 are trains of formant wave packets (FOF): at every
// pitch period each formant starts a sine grain at its frequency, rising over
// 2 ms, decaying as a resonance 80 Hz wide and faded out by 20 ms. Unvoiced
// formants UF1 … UF8 are white noise through a band-pass filter around their
// frequencies. Levels are read on the scale the spectrum import writes (127
// is −30 dB, 1.8143 steps per dB, 0 silent), after the upload mixer. Pitch,
// frequencies and amplitudes glide from one frame to the next.
namespace fseq {

// Pitch is held between these, so that every frame sounds and grains never pile up.
inline constexpr double kMinPitchHz = 20;
inline constexpr double kMaxPitchHz = 1000;

class FormantSynth {
 public:
  // frameSeconds: how long one frame lasts. noiseSeed makes the unvoiced
  // formants' noise, so two renders with the same seed are identical.
  FormantSynth(double sampleRate, double frameSeconds, std::uint32_t noiseSeed = 1);

  double sampleRate() const { return sampleRate_; }

  // Starts a play of the sequence in the given order from its first step,
  // with silent grains and filters.
  void start(const AuditionSequence& sequence, const PlayOrder& order);

  // Takes edited frames, settings or mixer; the play goes on where it is.
  void update(const AuditionSequence& sequence);

  // Renders the next samples. After the last frame the grains ring out and
  // the noise fades for 25 ms; then the play has finished and the samples are
  // silence. Allocates nothing.
  void render(std::span<float> out);

  bool finished() const { return finished_; }

  // The samples of the play so far, its dying away included.
  std::int64_t samplesPlayed() const { return sample_; }

  // The frame sounding now; 0 once the play has ended.
  std::int32_t currentFrame() const { return finished_ ? 0 : frameA_; }

 private:
  struct FrameSound {
    double pitchLog2 = 0;
    std::array<double, 8> voicedLog2{};
    std::array<double, 8> voicedAmplitude{};
    std::array<double, 8> unvoicedLog2{};
    std::array<double, 8> unvoicedAmplitude{};
  };
  struct Grain {
    double phase = 0;
    double phaseStep = 0;
    double amplitude = 0;
    std::size_t age = 0;
  };
  static constexpr std::size_t kGrainsPerFormant = 24;
  struct VoicedFormant {
    std::array<Grain, kGrainsPerFormant> grains{};
  };
  struct UnvoicedFormant {
    std::uint32_t noise = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

  FrameSound frameSound(std::int32_t frame) const;
  void enterStep(std::int64_t step);
  void startGrains(double t);
  double voicedSample();
  double unvoicedSample(double t, double fade);

  double sampleRate_;
  double samplesPerFrame_;
  std::uint32_t noiseSeed_;
  std::vector<float> envelope_;  // one grain's envelope, sample by sample

  AuditionSequence sequence_;
  PlayOrder order_;
  std::int64_t sample_ = 0;
  std::int64_t step_ = -1;
  bool ending_ = false;  // past the last frame: the sound dies away
  std::int64_t endSample_ = 0;
  bool finished_ = true;
  std::int32_t frameA_ = 0;
  FrameSound soundA_;
  FrameSound soundB_;
  double pitchPhase_ = 1;
  std::array<VoicedFormant, 8> voiced_{};
  std::array<UnvoicedFormant, 8> unvoiced_{};
};

// The whole play rendered at once, for files.
std::vector<float> renderSequence(const AuditionSequence& sequence, const PlayOrder& order,
                                  double sampleRate, double frameSeconds);

}  // namespace fseq
