/*
 * Checks the FFT kernels against a double-precision DFT and against each other. Each parameter
 * size runs the real forward transform, a real round trip and the complex transform in both
 * directions through every kernel set the processor supports. The large sizes must give identical
 * floats whether or not their plan works in quarters. The public realFft and complexFft are
 * checked for a known spectrum, for their scaling and for refusing sizes that are not powers of
 * two.
 */
#include "analyzer/dsp/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyzer/dsp/fft_kernels.h"
#include "analyzer/dsp/reference_dft.h"

namespace tolk {
namespace {

using testing::ReferenceDft;
using testing::testSignal;

// Both kernel sets run every test: the portable one and, where the processor
// has it, the AVX2 one that realFft and complexFft pick on this machine.
struct KernelCase {
  std::string name;
  const fft_detail::FftKernels* kernels;
};

// The portable set is always listed. The AVX2 set is added only when the running processor reports
// both AVX2 and FMA.
std::vector<KernelCase> kernelCases() {
  std::vector<KernelCase> cases{{"portable", &fft_detail::portableKernels()}};
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
    cases.push_back({"avx2", &fft_detail::avx2Kernels()});
  }
  return cases;
}

class FftKernelTest : public ::testing::TestWithParam<int> {};

TEST_P(FftKernelTest, RealForwardMatchesDoublePrecisionDftInPackedLayout) {
  const int n = GetParam();
  const std::vector<float> signal = testSignal(n, 7);
  const ReferenceDft expected(signal);
  // The allowance grows with the spectrum's largest magnitude rather than being fixed, so a louder
  // signal or a larger size gets a proportionally wider margin.
  const double tolerance = 2e-6 * expected.largestMagnitude();
  for (const KernelCase& kernel : kernelCases()) {
    // Vector kernels are skipped when the half-size complex plan is below their minimum, so those
    // sizes are covered by the portable set alone.
    if (n / 2 < fft_detail::kMinVectorPoints && kernel.name != "portable") continue;
    std::vector<float> data = signal;
    std::vector<float> scratch(2 * n);
    // A real signal of n samples goes through the plan of n / 2 complex points. Scratch holds 2n
    // floats.
    kernel.kernels->realForward(fft_detail::planFor(n / 2).view(), data.data(), scratch.data());
    // Packed layout: bins 0 and n / 2 are both purely real, so slot 0 holds bin 0 and slot 1 holds
    // the real part of bin n / 2 instead of bin 0's zero imaginary part.
    EXPECT_NEAR(data[0], expected.bin(0).real(), tolerance) << kernel.name;
    EXPECT_NEAR(data[1], expected.bin(n / 2).real(), tolerance) << kernel.name;
    for (const int k : expected.binsToCheck()) {
      // Bins 0 and n / 2 were checked above, and bins past n / 2 are not stored in the packed
      // layout.
      if (k == 0 || k >= n / 2) continue;
      ASSERT_NEAR(data[2 * k], expected.bin(k).real(), tolerance) << kernel.name << " bin " << k;
      ASSERT_NEAR(data[2 * k + 1], expected.bin(k).imag(), tolerance)
          << kernel.name << " bin " << k;
    }
  }
}

TEST_P(FftKernelTest, RealInverseGivesSamplesTimesHalfTheSize) {
  const int n = GetParam();
  const std::vector<float> signal = testSignal(n, 11);
  for (const KernelCase& kernel : kernelCases()) {
    if (n / 2 < fft_detail::kMinVectorPoints && kernel.name != "portable") continue;
    std::vector<float> data = signal;
    std::vector<float> scratch(2 * n);
    const auto& plan = fft_detail::planFor(n / 2).view();
    kernel.kernels->realForward(plan, data.data(), scratch.data());
    kernel.kernels->realInverse(plan, data.data(), scratch.data());
    for (int i = 0; i < n; ++i) {
      // Forward then inverse scales every sample by n / 2. For n = 8 each sample comes back 4
      // times larger, and multiplying by 2 / 8 restores it.
      ASSERT_NEAR(data[i] * 2.0 / n, signal[i], 1e-5) << kernel.name << " sample " << i;
    }
  }
}

TEST_P(FftKernelTest, ComplexTransformMatchesDftInBothDirections) {
  // The complex size is half the parameter, so the same size list covers the complex plans. The
  // input is interleaved pairs of real and imaginary parts.
  const int points = GetParam() / 2;
  const std::vector<float> values = testSignal(2 * points, 3);
  std::vector<std::complex<double>> input(points);
  for (int j = 0; j < points; ++j) input[j] = {values[2 * j], values[2 * j + 1]};
  for (const int direction : {+1, -1}) {
    const ReferenceDft expected(input, direction);
    const double tolerance = 2e-6 * expected.largestMagnitude();
    for (const KernelCase& kernel : kernelCases()) {
      if (points < fft_detail::kMinVectorPoints && kernel.name != "portable") continue;
      std::vector<float> data = values;
      std::vector<float> scratch(4 * points);
      kernel.kernels->complexTransform(fft_detail::planFor(points).view(), data.data(), direction,
                                       scratch.data());
      for (const int k : expected.binsToCheck()) {
        ASSERT_NEAR(data[2 * k], expected.bin(k).real(), tolerance) << kernel.name << " " << k;
        ASSERT_NEAR(data[2 * k + 1], expected.bin(k).imag(), tolerance) << kernel.name << " " << k;
      }
    }
  }
}

// Odd and even powers of two, so both the radix-4-only and the final radix-2
// pass orders run, from sizes below the vector kernels' minimum to 16384.
INSTANTIATE_TEST_SUITE_P(Sizes, FftKernelTest,
                         ::testing::Values(2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096,
                                           8192, 16384));

// The large sizes go in quarters to stay in the cache; their results must be
// those of the plain pass order bit for bit, or the analysis outputs change.
TEST(FftTest, TransformsInQuartersGiveThePlainPassOrdersBits) {
  // 32768 lies beyond the parameter list. All three sizes are at least the quartering threshold,
  // so planFor's plan has a quarter while the plan built with inQuarters false has none.
  for (const int points : {4096, 8192, 32768}) {
    const fft_detail::PlanView& quartered = fft_detail::planFor(points).view();
    ASSERT_NE(quartered.quarter, nullptr) << points;
    const fft_detail::FftPlan plain(points, false);
    ASSERT_EQ(plain.view().quarter, nullptr);
    const std::vector<float> signal = testSignal(2 * points, 13);
    std::vector<float> scratch(4 * std::size_t(points));
    for (const KernelCase& kernel : kernelCases()) {
      // The 2 * points floats serve as 2 * points real samples for realForward and as points
      // complex values for complexTransform.
      std::vector<float> ours = signal, expected = signal;
      kernel.kernels->realForward(quartered, ours.data(), scratch.data());
      kernel.kernels->realForward(plain.view(), expected.data(), scratch.data());
      ASSERT_EQ(ours, expected) << kernel.name << " real " << points;
      for (const int direction : {+1, -1}) {
        ours = signal;
        expected = signal;
        kernel.kernels->complexTransform(quartered, ours.data(), direction, scratch.data());
        kernel.kernels->complexTransform(plain.view(), expected.data(), direction, scratch.data());
        ASSERT_EQ(ours, expected) << kernel.name << " complex " << points << " " << direction;
      }
    }
  }
}

TEST(FftTest, AlternatingInputPutsEverythingIntoTheNyquistPlace) {
  std::vector<float> data(1024);
  // The samples alternate +1 and -1, so bin 0 sums to 0. The Nyquist bin sums x[i] * (-1)^i, which
  // is 1024, and the packed layout puts it in data[1].
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = (i % 2 == 0) ? 1.0f : -1.0f;
  realFft(data, +1);
  EXPECT_FLOAT_EQ(data[0], 0.0f);
  EXPECT_FLOAT_EQ(data[1], 1024.0f);
  for (std::size_t i = 2; i < data.size(); ++i) ASSERT_NEAR(data[i], 0.0f, 1e-3) << i;
}

TEST(FftTest, ComplexRoundTripRestoresTheInputTimesN) {
  const std::vector<float> values = testSignal(2 * 256, 5);
  std::vector<float> data = values;
  complexFft(data, +1);
  complexFft(data, -1);
  // 512 floats make 256 complex points, so the round trip multiplies every value by 256.
  for (std::size_t i = 0; i < data.size(); ++i) ASSERT_NEAR(data[i] / 256, values[i], 1e-5);
}

TEST(FftTest, SizesThatAreNotPowersOfTwoAreRefused) {
  // 24 floats is not a power of two, either as 24 real samples or as 12 complex points.
  std::vector<float> data(24);
  EXPECT_THROW(realFft(data, +1), std::invalid_argument);
  EXPECT_THROW(complexFft(data, +1), std::invalid_argument);
  std::vector<float> one(1);
  // A single sample is 2^0, yet the real transform still refuses it.
  EXPECT_THROW(realFft(one, +1), std::invalid_argument);
}

}  // namespace
}  // namespace tolk
