/*
 * Checks the sample conversions: how single floats are rounded and clipped, that every integer
 * survives a trip through float, and the byte order of an interleaved buffer.
 */
#include "analyzer/devices/sample_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tolk {
namespace {

// Decodes the bytes that floatToPcm wrote back into a signed integer, so the cases compare numbers
// rather than bytes; three bytes are room for either width.
std::int32_t pcmValue(float sample, int bits) {
  std::uint8_t bytes[3] = {};
  floatToPcm(&sample, 1, bits, bytes);
  if (bits == 16) return std::int16_t(std::uint16_t(bytes[0] | bytes[1] << 8));
  return std::int32_t(std::uint32_t(bytes[0]) << 8 | std::uint32_t(bytes[1]) << 16 |
                      std::uint32_t(bytes[2]) << 24) >>
         8;
}

TEST(SampleConversionTest, FloatsBecomeRoundedClippedIntegers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in;
    int bits;
    std::int32_t out;
  } cases[] = {
      {0.5f, 16, 16384},     {-0.5f, 16, -16384},       {1.0f, 16, 32767},
      {-1.0f, 16, -32768},   {3.0f, 16, 32767},         {-3.0f, 16, -32768},
      {1.5f / 32768, 16, 2}, {-1.5f / 32768, 16, -2},   {0.4f / 32768, 16, 0},
      {nan, 16, 0},          {0.5f, 24, 4194304},       {1.0f, 24, 8388607},
      {-1.0f, 24, -8388608}, {-2.5f / 8388608, 24, -3}, {nan, 24, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pcmValue(c.in, c.bits), c.out) << c.in << " at " << c.bits << " bits";
}

TEST(SampleConversionTest, IntegersGoToFloatAndBackUnchanged) {
  for (const int bits : {16, 24}) {
    const std::int32_t top = bits == 16 ? 32767 : 8388607;
    // Both ends of the range are included, so the clipping of floatToPcm must leave exact
    // full-scale values alone.
    for (const std::int32_t value : {-top - 1, -12345, -1, 0, 1, 4321, top}) {
      // Low byte first; at 16 bits the third byte is never read.
      std::uint8_t bytes[3] = {std::uint8_t(value), std::uint8_t(value >> 8),
                               std::uint8_t(value >> 16)};
      float sample = 0;
      pcmToFloat(bytes, 1, bits, &sample);
      EXPECT_FLOAT_EQ(sample, float(value / (bits == 16 ? 32768.0 : 8388608.0)));
      EXPECT_EQ(pcmValue(sample, bits), value) << bits << " bits";
    }
  }
}

TEST(SampleConversionTest, InterleavedStereoKeepsItsOrder) {
  const std::vector<float> in{0.25f, -0.25f, 0.5f, -0.5f};
  std::vector<std::uint8_t> out(8);
  floatToPcm(in.data(), in.size(), 16, out.data());
  // 0.25 × 32768 = 8192 = 0x2000 gives 00 20, -8192 is 0xE000 and gives 00 E0, and ±0.5 give
  // 0x4000 and 0xC000.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x00, 0x20, 0x00, 0xE0, 0x00, 0x40, 0x00, 0xC0}));
  std::vector<float> back(4);
  pcmToFloat(out.data(), 4, 16, back.data());
  // Exact equality holds because quarter and half scale are exact in float.
  EXPECT_EQ(back, in);
}

}  // namespace
}  // namespace tolk
