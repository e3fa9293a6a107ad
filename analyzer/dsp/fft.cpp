/*
 * Entry points for the complex and the real FFT. Each one checks the array size, takes the plan
 * for that point count, and runs it with the vector kernels for large sizes or the portable ones
 * for small sizes. The kernels work in a per-thread scratch area of four arrays of points floats
 * each.
 */
#include "analyzer/dsp/fft.h"

#include <bit>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "analyzer/dsp/cache_line_allocator.h"
#include "analyzer/dsp/fft_kernels.h"

namespace tolk {

namespace {

using fft_detail::FftKernels;
using fft_detail::PlanView;

const FftKernels& kernelsFor(int points) {
  return points >= fft_detail::kMinVectorPoints ? fft_detail::bestKernels()
                                                : fft_detail::portableKernels();
}

// Work arrays of the split-format transform, kept per thread between calls.
float* scratchFor(int points) {
  // Being thread_local, each thread gets its own work arrays, so concurrent transforms never share
  // them; the scratch only ever grows.
  thread_local CacheAlignedFloats scratch;
  const std::size_t needed = 4 * std::size_t(points);
  if (scratch.size() < needed) scratch.resize(needed);
  return scratch.data();
}

int powerOfTwoOrThrow(std::size_t count, std::size_t minimum, const char* what) {
  // Accepts powers of two from minimum up to 2^30. Example: 4096 passes, while 1000 throws.
  if (count < minimum || !std::has_single_bit(count) || count > (std::size_t{1} << 30)) {
    throw std::invalid_argument(std::string(what) + ": size is not a power of two");
  }
  return int(count);
}

}  // namespace

void complexFft(std::span<float> data, int direction) {
  const int points = powerOfTwoOrThrow(data.size() / 2, 1, "complexFft");
  // This runs after the size check, so 9 floats (4 points) passes that check and fails only here.
  if (data.size() % 2 != 0) throw std::invalid_argument("complexFft: odd number of floats");
  const PlanView& plan = fft_detail::planFor(points).view();
  kernelsFor(points).complexTransform(plan, data.data(), direction, scratchFor(points));
}

void realFft(std::span<float> data, int direction) {
  // An array of n real floats is transformed as n / 2 complex points. A direction above zero
  // selects the forward transform, and any other value selects the inverse.
  const int points = powerOfTwoOrThrow(data.size(), 2, "realFft") / 2;
  const PlanView& plan = fft_detail::planFor(points).view();
  float* scratch = scratchFor(points);
  if (direction > 0) {
    kernelsFor(points).realForward(plan, data.data(), scratch);
  } else {
    kernelsFor(points).realInverse(plan, data.data(), scratch);
  }
}

}  // namespace tolk
