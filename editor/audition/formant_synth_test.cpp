/*
 * Tests the formant synthesizer by rendering plays at 48 kHz with 10 ms frames and measuring the
 * output with the spectrum probe helpers. Most tests fill every frame alike, render the whole play
 * once through renderSequence and look only at a steady middle window, so that the start and the
 * dying tail do not count. The checks cover the harmonic comb of a voiced formant, eight formant
 * peaks in order, silence from zero levels or mixer, the mixer's drop in dB, noise bands without a
 * comb, gliding formants, fixed pitch, repeatable renders whatever the block size, clickless frame
 * changes and the length of a play.
 */
#include "editor/audition/formant_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editor/audition/spectrum_probe.h"

namespace fseq {
namespace {

using test::amplitudeAt;
using test::harmonicAmplitudes;
using test::meanAmplitude;

constexpr double kRate = 48000;
constexpr double kFrameSeconds = 0.01;
constexpr FreqPair kPitch110{14, 0};  // 110.06 Hz
// The pitch in Hz as the model computes it, so that probes land on the synth's own harmonics and
// not on a rounded number.
const double kPitchHz = FreqValue2(14, 0);

// Only the pitch is set; every other field keeps FseqFrame's defaults, and tests add the formants
// they need.
FseqFrame frameWithPitch(FreqPair pitch = kPitch110) {
  FseqFrame frame;
  frame.setPitch(pitch);
  return frame;
}

// Copies the frame into every slot, but only the first frameCount frames are played; 128 frames of
// 10 ms give 1.28 s, enough for the middle window to end at 1.0 s.
AuditionSequence steady(const FseqFrame& frame, int frameCount = 128) {
  AuditionSequence sequence;
  sequence.frameCount = frameCount;
  std::fill(sequence.frames.begin(), sequence.frames.end(), frame);
  return sequence;
}

// Plays frames 1 … frameCount once, tail included.
std::vector<float> renderAll(const AuditionSequence& sequence) {
  return renderSequence(sequence, PlayOrder::once(1, sequence.frameCount), kRate, kFrameSeconds);
}

// The steady middle of a render: 0.8 s from 0.2 s on.
std::span<const float> middle(const std::vector<float>& samples) {
  return std::span<const float>(samples).subspan(static_cast<std::size_t>(0.2 * kRate),
                                                 static_cast<std::size_t>(0.8 * kRate));
}

// Index i of amplitudes is harmonic i + 1, hence the + 1: a loudest entry at index 8 gives 9 ×
// 110.06 ≈ 990.5 Hz.
double nearestHarmonicHz(const std::vector<double>& amplitudes, double pitchHz) {
  const auto loudest = std::max_element(amplitudes.begin(), amplitudes.end());
  return static_cast<double>(loudest - amplitudes.begin() + 1) * pitchHz;
}

TEST(FormantSynth, VoicedFormantIsAHarmonicCombOfThePitchPeakingAtTheFormant) {
  FseqFrame frame = frameWithPitch();
  frame.setVoiced(0, FreqSettings(1000));
  frame.voicedLevel(0) = 127;
  const auto samples = renderAll(steady(frame));
  const auto window = middle(samples);

  // 40 harmonics reach about 4.4 kHz, well past the 1000 Hz formant.
  const auto harmonics = harmonicAmplitudes(window, kRate, kPitchHz, 40);
  // The tolerance is one pitch step because 1000 Hz lies between harmonics 9 and 10.
  EXPECT_NEAR(nearestHarmonicHz(harmonics, kPitchHz), 1000, kPitchHz);
  for (int h = 6; h <= 12; ++h) {
    // Half a harmonic away is where a comb has its troughs; harmonic h must stand 20 times above
    // it.
    const double between = amplitudeAt(window, kRate, (h + 0.5) * kPitchHz);
    EXPECT_GT(harmonics[static_cast<std::size_t>(h - 1)], 20 * between) << "harmonic " << h;
  }
  // Far from the formant the harmonics are well down.
  EXPECT_LT(harmonics[35], harmonics[8] / 30);
}

TEST(FormantSynth, EightFormantsGiveEightEnvelopePeaksInOrder) {
  // Formants at least 600 Hz apart leave five or more harmonics of 110 Hz between neighbouring
  // peaks.
  const double formantHz[] = {400, 1000, 1700, 2400, 3100, 3800, 4600, 5400};
  FseqFrame frame = frameWithPitch();
  for (int k = 0; k < 8; ++k) {
    frame.setVoiced(k, FreqSettings(formantHz[k]));
    // Levels fall by 6 steps per formant, 127 down to 85, so the later peaks are quieter but still
    // above the floor.
    frame.voicedLevel(k) = 127 - 6 * k;
  }
  const auto samples = renderAll(steady(frame));
  const auto harmonics = harmonicAmplitudes(middle(samples), kRate, kPitchHz, 60);

  // Peaks of the envelope: harmonics louder than both neighbours, leaving out
  // ripples far down in the skirts (more than 40 dB below the loudest).
  const double floor = *std::max_element(harmonics.begin(), harmonics.end()) / 100;
  std::vector<double> peaksHz;
  // A peak must beat both neighbours, so the first and last harmonics are never counted.
  for (std::size_t i = 1; i + 1 < harmonics.size(); ++i) {
    if (harmonics[i] > floor && harmonics[i] > harmonics[i - 1] && harmonics[i] > harmonics[i + 1])
      peaksHz.push_back(static_cast<double>(i + 1) * kPitchHz);
  }
  std::string found;
  for (double hz : peaksHz) found += std::to_string(hz) + " ";
  // An assert and not an expect: the loop below indexes eight peaks and would read past a shorter
  // vector.
  ASSERT_EQ(peaksHz.size(), 8u) << found;
  for (int k = 0; k < 8; ++k)
    EXPECT_NEAR(peaksHz[static_cast<std::size_t>(k)], formantHz[k], kPitchHz) << k;
}

TEST(FormantSynth, SilentLevelsAndMixerAtZeroMakeNoSound) {
  struct Case {
    const char* what;
    std::int32_t voicedLevel;
    std::int32_t unvoicedLevel;
    std::int32_t voicedPercent;
    std::int32_t unvoicedPercent;
  };
  // Each case silences both formants in its own way; the third needs the mixer's level product to
  // round to 0.
  const Case cases[] = {
      {"levels 0", 0, 0, 100, 100},
      {"mixer at 0 %", 127, 127, 0, 0},
      {"mixer rounds 1 × 40 % to 0", 1, 1, 40, 40},
  };
  for (const Case& c : cases) {
    FseqFrame frame = frameWithPitch();
    frame.setVoiced(0, FreqSettings(800));
    frame.setUnvoiced(0, FreqSettings(3000));
    frame.voicedLevel(0) = c.voicedLevel;
    frame.unvoicedLevel(0) = c.unvoicedLevel;
    AuditionSequence sequence = steady(frame, 128);
    sequence.mixer.voicedPercent[0] = c.voicedPercent;
    sequence.mixer.unvoicedPercent = c.unvoicedPercent;
    const auto samples = renderAll(sequence);
    // A silent play must still last its frames, and all_of over an empty vector would pass on its
    // own.
    ASSERT_FALSE(samples.empty()) << c.what;
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0; }))
        << c.what;
  }
}

TEST(FormantSynth, MixerScalesOnlyItsOwnFormantOnTheLevelScale) {
  FseqFrame frame = frameWithPitch();
  frame.setVoiced(0, FreqSettings(600));
  frame.setVoiced(1, FreqSettings(2400));
  frame.voicedLevel(0) = 127;
  frame.voicedLevel(1) = 127;
  AuditionSequence full = steady(frame);
  AuditionSequence mixed = full;
  mixed.mixer.voicedPercent[0] = 0;
  // The first formant is switched off by the mixer, the second only lowered, so each check sees
  // just its own formant change.
  mixed.mixer.voicedPercent[1] = 50;  // level 64: 63 steps of 1.8143 per dB below 127

  const auto fullSamples = renderAll(full);
  const auto mixedSamples = renderAll(mixed);
  const auto near = [](const std::vector<float>& samples, double hz) {
    // Rounds to the nearest harmonic: 600 / 110.06 ≈ 5.45 → 5 → 550.3 Hz, and 2400 Hz → 22 →
    // 2421.3 Hz.
    return amplitudeAt(middle(samples), kRate, std::round(hz / kPitchHz) * kPitchHz);
  };
  // Muted means more than 60 dB down.
  EXPECT_LT(near(mixedSamples, 600), near(fullSamples, 600) / 1000);
  const double dropDb = 20 * std::log10(near(fullSamples, 2400) / near(mixedSamples, 2400));
  // 63 steps / 1.8143 steps per dB ≈ 34.7 dB, within 1 dB.
  EXPECT_NEAR(dropDb, 63 / 1.8143, 1.0);
}

TEST(FormantSynth, UnvoicedFormantIsNoiseCentredOnItsFrequencyWithoutAComb) {
  FseqFrame frame = frameWithPitch();
  frame.setUnvoiced(0, FreqSettings(2000));
  frame.unvoicedLevel(0) = 127;
  const auto samples = renderAll(steady(frame));
  const auto window = middle(samples);

  // Mean amplitudes over bands, because noise gives no steady value at a single frequency.
  const double centre = meanAmplitude(window, kRate, 1900, 2100, 10);
  EXPECT_GT(centre, 10 * meanAmplitude(window, kRate, 400, 600, 10));
  EXPECT_GT(centre, 10 * meanAmplitude(window, kRate, 5000, 5200, 10));
  // The band's loudest stretch lies around the formant.
  double loudestHz = 0;
  double loudest = 0;
  // Bands 300 Hz wide, stepped by 100 Hz from 1000 to 3000 Hz; the loudest centre must lie within
  // 200 Hz of 2000.
  for (double hz = 1000; hz <= 3000; hz += 100) {
    const double band = meanAmplitude(window, kRate, hz - 150, hz + 150, 10);
    if (band > loudest) {
      loudest = band;
      loudestHz = hz;
    }
  }
  EXPECT_NEAR(loudestHz, 2000, 200);
  // Harmonics of the pitch stand no higher than the noise between them.
  double atHarmonics = 0;
  double between = 0;
  // Harmonics 14 … 22 span about 1540 … 2420 Hz around the noise band; within a factor of 2 either
  // way means no comb.
  for (int h = 14; h <= 22; ++h) {
    atHarmonics += amplitudeAt(window, kRate, h * kPitchHz);
    between += amplitudeAt(window, kRate, (h + 0.5) * kPitchHz);
  }
  EXPECT_LT(atHarmonics, 2 * between);
  EXPECT_GT(atHarmonics, between / 2);
}

TEST(FormantSynth, AGlidingFormantMovesThePeakWithIt) {
  AuditionSequence sequence = steady(frameWithPitch(), 128);
  for (int f = 1; f <= 128; ++f) {
    FseqFrame& frame = sequence.frames[static_cast<std::size_t>(f - 1)];
    // The formant rises geometrically from 500 Hz at frame 1 to 500 × 4 = 2000 Hz at frame 128.
    frame.setVoiced(0, FreqSettings(500 * std::pow(4.0, (f - 1) / 127.0)));
    frame.voicedLevel(0) = 127;
  }
  const auto samples = renderAll(sequence);
  double previousPeakHz = 0;
  for (const int f : {16, 48, 80, 112}) {
    const double formantHz = 500 * std::pow(4.0, (f - 1) / 127.0);
    // A window starts at the first sample of frame f, (f − 1) × 480, and lasts 4800 samples, ten
    // frames, during which the formant moves on; hence 1.5 pitch steps of tolerance.
    const auto start = static_cast<std::size_t>((f - 1) * kFrameSeconds * kRate);
    const auto window = std::span<const float>(samples).subspan(start, 4800);
    const double peakHz =
        nearestHarmonicHz(harmonicAmplitudes(window, kRate, kPitchHz, 30), kPitchHz);
    EXPECT_NEAR(peakHz, formantHz, 1.5 * kPitchHz) << "frame " << f;
    EXPECT_GT(peakHz, previousPeakHz) << "frame " << f;
    previousPeakHz = peakHz;
  }
}

TEST(FormantSynth, FixedPitchModeTakesNoteAssignAndTuningInCents) {
  FseqFrame frame = frameWithPitch();
  frame.setVoiced(0, FreqSettings(1400));
  frame.voicedLevel(0) = 127;
  struct Case {
    std::int32_t note;
    std::int32_t tuning;
    double pitchHz;
  };
  // Note 69 is 440 Hz, 57 an octave below, and 50 cents raise 440 Hz by 2^(50/1200) to 452.893 Hz.
  for (const Case c : {Case{69, 0, 440.0}, Case{57, 0, 220.0}, Case{69, 50, 452.893}}) {
    AuditionSequence sequence = steady(frame);
    sequence.pitchMode = PitchMode::Fixed;
    sequence.noteAssign = c.note;
    sequence.pitchTuning = c.tuning;
    const auto samples = renderAll(sequence);
    const auto window = middle(samples);
    // The harmonic nearest the 1400 Hz formant: 1400 / 440 ≈ 3.18 → 3 → 1320 Hz.
    const double harmonicHz = std::round(1400 / c.pitchHz) * c.pitchHz;
    EXPECT_GT(amplitudeAt(window, kRate, harmonicHz),
              20 * amplitudeAt(window, kRate, harmonicHz + c.pitchHz / 2))
        << c.note << " " << c.tuning;
    // The frames' own 110 Hz comb is gone.
    EXPECT_LT(amplitudeAt(window, kRate, 13 * kPitchHz),
              amplitudeAt(window, kRate, harmonicHz) / 10);
  }
}

TEST(FormantSynth, RendersAreRepeatableWhateverTheBlockSize) {
  FseqFrame frame = frameWithPitch();
  frame.setVoiced(0, FreqSettings(700));
  frame.setUnvoiced(0, FreqSettings(2500));
  frame.voicedLevel(0) = 120;
  frame.unvoicedLevel(0) = 110;
  const AuditionSequence sequence = steady(frame);
  const auto first = renderAll(sequence);
  EXPECT_EQ(renderAll(sequence), first);

  FormantSynth synth(kRate, kFrameSeconds);
  synth.start(sequence, PlayOrder::once(1, 128));
  std::vector<float> blocks(first.size());
  // Blocks of 333 samples divide neither a 480-sample frame nor the tail, so block edges fall
  // inside frames.
  for (std::size_t at = 0; at < blocks.size(); at += 333)
    synth.render(
        std::span<float>(blocks).subspan(at, std::min<std::size_t>(333, blocks.size() - at)));
  EXPECT_EQ(blocks, first);
  // The count includes the dying tail, since first is a whole render.
  EXPECT_EQ(synth.samplesPlayed(), static_cast<std::int64_t>(first.size()));

  FormantSynth otherSeed(kRate, kFrameSeconds, 7);
  otherSeed.start(sequence, PlayOrder::once(1, 128));
  std::vector<float> reseeded(first.size());
  otherSeed.render(reseeded);
  // Only the noise seed differs, so the unvoiced formant makes the renders differ.
  EXPECT_NE(reseeded, first);
}

TEST(FormantSynth, FrameChangesDoNotClick) {
  // Every frame jumps: levels between silence and full, frequencies by octaves.
  AuditionSequence sequence = steady(frameWithPitch(), 128);
  for (int f = 1; f <= 128; ++f) {
    FseqFrame& frame = sequence.frames[static_cast<std::size_t>(f - 1)];
    const bool even = f % 2 == 0;
    // Pitch, frequencies and levels all alternate each frame, so every frame boundary would click
    // if values jumped.
    frame.setPitch(even ? FreqPair{14, 0} : FreqPair{15, 0});
    frame.setVoiced(0, FreqSettings(even ? 500 : 1000));
    frame.voicedLevel(0) = even ? 127 : 0;
    frame.setUnvoiced(0, FreqSettings(even ? 300 : 600));
    frame.unvoicedLevel(0) = even ? 0 : 127;
  }
  const auto samples = renderAll(sequence);
  float largestStep = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  // A grain of the voiced peak (0.5) at 1000 Hz moves up to 0.065 per sample,
  // the noise around 600 Hz (RMS 0.15) about as much at its peaks; a level
  // switched on or off at once would jump by the sound's height, 0.15 … 0.5.
  EXPECT_LT(largestStep, 0.1f);
  // Guards against passing the click check with silence.
  EXPECT_GT(largestStep, 0.005f);               // and there is sound
  EXPECT_LT(std::abs(samples.back()), 0.005f);  // the end dies away
}

TEST(FormantSynth, APlayLastsItsFramesAndADyingTail) {
  FseqFrame frame = frameWithPitch();
  frame.setVoiced(0, FreqSettings(700));
  frame.voicedLevel(0) = 127;
  // Frames 11 … 20 are ten frames, whatever frameCount holds.
  const auto samples = renderSequence(steady(frame), PlayOrder::once(11, 20), kRate, kFrameSeconds);
  // Ten frames of 480 samples, then 25 ms.
  EXPECT_EQ(samples.size(), 4800u + 1200u);
}

}  // namespace
}  // namespace fseq
