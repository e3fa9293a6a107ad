#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

// Spectral measurements of rendered samples for the audition tests.
namespace fseq::test {

// The amplitude of a sine at hz in the samples, under a Hann window: a sine
// of amplitude A at exactly hz reads A.
inline double amplitudeAt(std::span<const float> samples, double sampleRate, double hz) {
  const std::size_t n = samples.size();
  std::complex<double> sum = 0;
  const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate);
  std::complex<double> phasor = 1;
  double windowSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                               static_cast<double>(n));
    sum += static_cast<double>(samples[i]) * window * phasor;
    windowSum += window;
    phasor *= turn;
  }
  return 2 * std::abs(sum) / windowSum;
}

// Amplitudes at harmonics 1 … count of pitchHz (index 0 is harmonic 1).
inline std::vector<double> harmonicAmplitudes(std::span<const float> samples, double sampleRate,
                                              double pitchHz, int count) {
  std::vector<double> amplitudes;
  for (int h = 1; h <= count; ++h)
    amplitudes.push_back(amplitudeAt(samples, sampleRate, h * pitchHz));
  return amplitudes;
}

// Mean amplitude over a frequency band, probed every stepHz.
inline double meanAmplitude(std::span<const float> samples, double sampleRate, double fromHz,
                            double toHz, double stepHz) {
  double sum = 0;
  int count = 0;
  for (double hz = fromHz; hz <= toHz; hz += stepHz, ++count)
    sum += amplitudeAt(samples, sampleRate, hz);
  return sum / count;
}

}  // namespace fseq::test
