/*
 * Synthesizes a formant sequence one sample at a time. Voiced formants are sine grains with a
 * decaying envelope, one new grain per formant at each pitch period. Unvoiced formants are white
 * noise through a band-pass filter. Frame values are interpolated from the current frame of the
 * play order to the next, with frequencies in log2, so glides are even in pitch. start must come
 * before render, which moves from step to step and, once the order runs out, lets grains ring and
 * noise fade over a tail before it reports finished; update swaps in edited values at the current
 * position.
 */
#include "editor/audition/formant_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "editor/import/formant_finder.h"

namespace fseq {

namespace {

// Each grain rises over 2 ms with a raised cosine, decays like an 80 Hz-wide resonance, lasts 20
// ms, and fades to zero over its last 3 ms.
constexpr double kGrainRiseSeconds = 0.002;
constexpr double kGrainBandwidthHz = 80;
constexpr double kGrainSeconds = 0.020;
constexpr double kGrainFadeSeconds = 0.003;
// A voiced formant at level 127, the loudest the import writes, starts grains
// of this peak (−6 dB of full scale); an unvoiced one at level 127 is noise of
// this RMS. Several loud formants together may clip.
constexpr double kVoicedPeak = 0.5;
constexpr double kUnvoicedRms = 0.15;
// Formants at or above this share of the sample rate stay silent rather than
// fold back as aliases.
constexpr double kHighestShareOfRate = 0.45;
// The end of a play: grains ring out and the noise fades over this time.
constexpr double kTailSeconds = 0.025;

constexpr double kTwoPi = 2 * std::numbers::pi;

// t = 0 gives a and t = 1 gives b.
double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Amplitude relative to level 127; level 0 is silence.
double levelAmplitude(std::int32_t level) {
  if (level <= 0) return 0;
  // Level 127 gives 1 and lower levels give less, following levelToDb.
  return std::pow(10.0, (levelToDb(level) - levelToDb(127)) / 20);
}

double fixedPitchHz(std::int32_t noteAssign, std::int32_t pitchTuningCents) {
  // Equal temperament with note 69 at 440 Hz; note 60 with no tuning gives about 261.6 Hz, and 100
  // cents raise it one semitone.
  return 440 * std::exp2((noteAssign - 69) / 12.0 + pitchTuningCents / 1200.0);
}

double noiseBandwidthHz(double hz) {
  // Wider bands at higher centres: 1000 Hz gives a 250 Hz band.
  return 100 + 0.15 * hz;
}

// xorshift32: white noise, uniform in −1 … 1.
double nextNoise(std::uint32_t& state) {
  // A zero state stays zero forever, so callers must seed it with a non-zero value.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // As a signed value the state lies in −2^31 to 2^31 − 1; dividing by 2^31 maps it to −1 up to
  // just below 1.
  return static_cast<std::int32_t>(state) / 2147483648.0;
}

}  // namespace

FormantSynth::FormantSynth(double sampleRate, double frameSeconds, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate),
      samplesPerFrame_(std::max(1.0, frameSeconds * sampleRate)),
      noiseSeed_(noiseSeed) {
  // Written as negations so that NaN, for which every comparison is false, is rejected too.
  if (!(sampleRate >= 1000) || !(frameSeconds > 0))
    throw std::invalid_argument("sample rate or frame time out of range");
  // 20 ms at 48000 Hz gives 960 samples, which is also the age at which a grain counts as spent.
  const auto length = static_cast<std::size_t>(std::ceil(kGrainSeconds * sampleRate));
  envelope_.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double rise =
        t < kGrainRiseSeconds ? 0.5 * (1 - std::cos(std::numbers::pi * t / kGrainRiseSeconds)) : 1;
    const double fadeFrom = kGrainSeconds - kGrainFadeSeconds;
    const double fade =
        t > fadeFrom ? 0.5 * (1 + std::cos(std::numbers::pi * (t - fadeFrom) / kGrainFadeSeconds))
                     : 1;
    // The decay alone is about 0.08 after 10 ms.
    envelope_[i] =
        static_cast<float>(rise * fade * std::exp(-std::numbers::pi * kGrainBandwidthHz * t));
  }
}

void FormantSynth::start(const AuditionSequence& sequence, const PlayOrder& order) {
  sequence_ = sequence;
  order_ = order.within(sequence.frameCount);
  sample_ = 0;
  // Step −1 matches no real step, so the first rendered sample calls enterStep(0).
  step_ = -1;
  ending_ = false;
  finished_ = false;
  frameA_ = order_.firstFrame;
  // A full phase starts grains on the very first sample.
  pitchPhase_ = 1;
  voiced_ = {};
  unvoiced_ = {};
  for (std::size_t k = 0; k < unvoiced_.size(); ++k) {
    // Each formant its own stream; xorshift never leaves a non-zero state.
    unvoiced_[k].noise = (noiseSeed_ + 1) * 2654435761u + static_cast<std::uint32_t>(k) * 40503u;
    if (unvoiced_[k].noise == 0) unvoiced_[k].noise = 1;
  }
}

void FormantSynth::update(const AuditionSequence& sequence) {
  sequence_ = sequence;
  // Re-entering the current step recomputes both interpolation ends from the new values without
  // moving the sample position; before the first sample, while ending, or after the end there is
  // nothing to recompute.
  if (!finished_ && !ending_ && step_ >= 0) enterStep(step_);
}

FormantSynth::FrameSound FormantSynth::frameSound(std::int32_t frame) const {
  // Frame numbers count from 1.
  const FseqFrame& values = sequence_.frames[static_cast<std::size_t>(frame - 1)];
  FrameSound sound;
  const double pitchHz = sequence_.pitchMode == PitchMode::Fixed
                             ? fixedPitchHz(sequence_.noteAssign, sequence_.pitchTuning)
                             : FreqValue2(values.pitch().coarse, values.pitch().fine);
  // Clamping keeps log2 finite and the grain rate within kMinPitchHz to kMaxPitchHz, even in fixed
  // mode.
  sound.pitchLog2 = std::log2(std::clamp(pitchHz, kMinPitchHz, kMaxPitchHz));
  for (int k = 0; k < kFormantCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const FreqPair voiced = values.voiced(k);
    const FreqPair unvoiced = values.unvoiced(k);
    sound.voicedLog2[index] = std::log2(FreqValue2(voiced.coarse, voiced.fine));
    sound.unvoicedLog2[index] = std::log2(FreqValue2(unvoiced.coarse, unvoiced.fine));
    // Each voiced formant has its own mixer percent; every unvoiced formant shares one.
    sound.voicedAmplitude[index] =
        levelAmplitude(mixedLevel(values.voicedLevel(k), sequence_.mixer.voicedPercent[index]));
    sound.unvoicedAmplitude[index] =
        levelAmplitude(mixedLevel(values.unvoicedLevel(k), sequence_.mixer.unvoicedPercent));
  }
  return sound;
}

void FormantSynth::enterStep(std::int64_t step) {
  step_ = step;
  const std::int32_t frame = order_.frameAt(step);
  // Frame 0 means the order has run out; the tail is counted from this sample.
  if (frame == 0) {
    ending_ = true;
    endSample_ = sample_;
    return;
  }
  const std::int32_t next = order_.frameAt(step + 1);
  frameA_ = frame;
  soundA_ = frameSound(frame);
  // On the last frame both ends are the same, so values hold steady through it.
  soundB_ = next == 0 ? soundA_ : frameSound(next);
}

void FormantSynth::startGrains(double t) {
  for (std::size_t k = 0; k < voiced_.size(); ++k) {
    const double amplitude = lerp(soundA_.voicedAmplitude[k], soundB_.voicedAmplitude[k], t);
    const double hz = std::exp2(lerp(soundA_.voicedLog2[k], soundB_.voicedLog2[k], t));
    // A silent or too-high formant starts no grain, but its grains already sounding keep ringing.
    if (amplitude <= 0 || hz >= kHighestShareOfRate * sampleRate_) continue;
    auto& grains = voiced_[k].grains;
    // A grain that has faded out, else the oldest.
    Grain& grain = *std::max_element(grains.begin(), grains.end(),
                                     [](const Grain& a, const Grain& b) { return a.age < b.age; });
    grain = Grain{0, kTwoPi * hz / sampleRate_, kVoicedPeak * amplitude, 0};
  }
}

double FormantSynth::voicedSample() {
  double sum = 0;
  for (VoicedFormant& formant : voiced_) {
    for (Grain& grain : formant.grains) {
      // Spent grains neither sound nor age further.
      if (grain.age >= envelope_.size()) continue;
      sum += grain.amplitude * envelope_[grain.age] * std::sin(grain.phase);
      grain.phase += grain.phaseStep;
      ++grain.age;
    }
  }
  return sum;
}

double FormantSynth::unvoicedSample(double t, double fade) {
  double sum = 0;
  for (std::size_t k = 0; k < unvoiced_.size(); ++k) {
    UnvoicedFormant& formant = unvoiced_[k];
    double amplitude = fade * lerp(soundA_.unvoicedAmplitude[k], soundB_.unvoicedAmplitude[k], t);
    double hz = std::exp2(lerp(soundA_.unvoicedLog2[k], soundB_.unvoicedLog2[k], t));
    // Too-high bands go silent but keep filtering at the limit, so w0 stays below π and the filter
    // state keeps running.
    if (hz >= kHighestShareOfRate * sampleRate_) {
      amplitude = 0;
      hz = kHighestShareOfRate * sampleRate_;
    }
    // A band-pass of unity gain at its centre, scaled so that white noise
    // comes out with the same RMS whatever its width.
    const double bandwidth = noiseBandwidthHz(hz);
    const double w0 = kTwoPi * hz / sampleRate_;
    // Equals sin(w0) / (2Q) with Q = centre / bandwidth, so a fixed centre gets a narrower band
    // from a smaller alpha.
    const double alpha = std::sin(w0) * bandwidth / (2 * hz);
    const double x = nextNoise(formant.noise);
    // y = (α(x − x two samples ago) + 2cos(w0)·y1 − (1 − α)·y2) / (1 + α), with its gain at the
    // centre equal to 1.
    const double y =
        (alpha * (x - formant.x2) + 2 * std::cos(w0) * formant.y1 - (1 - alpha) * formant.y2) /
        (1 + alpha);
    formant.x2 = formant.x1;
    formant.x1 = x;
    formant.y2 = formant.y1;
    formant.y1 = y;
    // Uniform noise has variance 1/3 and a narrow band passes only part of it, so narrower bands
    // need more gain. At 48000 Hz with a 250 Hz band the factor is about 13.5.
    const double toUnitRms = std::sqrt(3 * sampleRate_ / (std::numbers::pi * bandwidth));
    sum += amplitude * kUnvoicedRms * toUnitRms * y;
  }
  return sum;
}

void FormantSynth::render(std::span<float> out) {
  // 25 ms at 48000 Hz gives 1200 samples.
  const auto tailSamples = static_cast<std::int64_t>(kTailSeconds * sampleRate_);
  for (float& value : out) {
    if (finished_) {
      value = 0;
      continue;
    }
    if (!ending_) {
      const double position = static_cast<double>(sample_) / samplesPerFrame_;
      // At 480 samples per frame, sample 1000 gives position 2.083: step 2 with t = 0.083 toward
      // the next frame.
      const auto step = static_cast<std::int64_t>(position);
      if (step != step_) enterStep(step);
      if (!ending_) {
        const double t = position - static_cast<double>(step);
        // The phase gains f0 / rate per sample, so one set of grains starts each pitch period; 100
        // Hz at 48000 Hz starts one every 480 samples.
        if (pitchPhase_ >= 1) {
          pitchPhase_ -= 1;
          startGrains(t);
        }
        pitchPhase_ += std::exp2(lerp(soundA_.pitchLog2, soundB_.pitchLog2, t)) / sampleRate_;
        value = static_cast<float>(voicedSample() + unvoicedSample(t, 1));
        ++sample_;
        continue;
      }
    }
    // In the tail no new grains start and the noise holds the last frame's values, fading linearly
    // from 1 to 0 over tailSamples.
    const std::int64_t tail = sample_ - endSample_;
    if (tail >= tailSamples) {
      finished_ = true;
      value = 0;
      continue;
    }
    const double fade = 1 - static_cast<double>(tail) / static_cast<double>(tailSamples);
    value = static_cast<float>(voicedSample() + unvoicedSample(0, fade));
    ++sample_;
  }
}

std::vector<float> renderSequence(const AuditionSequence& sequence, const PlayOrder& order,
                                  double sampleRate, double frameSeconds) {
  // A looping order never runs out, so the loop below would never end.
  if (order.loop) throw std::invalid_argument("a looping play has no end to render to");
  FormantSynth synth(sampleRate, frameSeconds);
  synth.start(sequence, order);
  std::vector<float> samples;
  constexpr std::size_t kBlock = 4096;
  while (!synth.finished()) {
    // Renders whole blocks; samples past the end come out as zeros and are trimmed to the count
    // played.
    samples.resize(samples.size() + kBlock);
    synth.render(std::span<float>(samples).last(kBlock));
  }
  samples.resize(static_cast<std::size_t>(synth.samplesPlayed()));
  return samples;
}

}  // namespace fseq
