/*
 * Tests the sample conversion case by case and the exact bytes of a three-sample file, built in
 * memory and written to a temporary directory.
 */
#include "editor/audition/pcm16_wave.h"

#include <gtest/gtest.h>

#include <limits>

#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

TEST(Pcm16Wave, SamplesAreScaledRoundedAndClipped) {
  // The cases cover clipping on both sides, the symmetric −32767, a tie rounded to even and NaN.
  const std::pair<float, std::int16_t> cases[] = {
      {0.0f, 0},
      {1.0f, 32767},
      {-1.0f, -32767},
      {2.5f, 32767},
      {-7.0f, -32767},
      {0.5f, 16384},  // 16383.5 goes to the even 16384
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [sample, value] : cases) EXPECT_EQ(toPcm16(sample), value) << sample;
}

TEST(Pcm16Wave, WritesACanonicalMonoFile) {
  const float samples[] = {0.0f, 1.0f, -0.5f};
  // 48000 is 0xBB80, written 80 BB 00 00; 96000 is 0x17700, written 00 77 01 00; 32767 is 0x7FFF,
  // written FF 7F.
  const std::vector<std::uint8_t> expected = {
      'R',  'I',  'F', 'F', 42,   0,    0,    0, 'W', 'A', 'V',  'E',  // 36 + 6 data bytes
      'f',  'm',  't', ' ', 16,   0,    0,    0, 1,   0,   1,    0,    // PCM, mono
      0x80, 0xBB, 0,   0,   0x00, 0x77, 0x01, 0,                       // 48000 Hz, 96000 bytes/s
      2,    0,    16,  0,                                              // 2-byte frames, 16 bits
      'd',  'a',  't', 'a', 6,    0,    0,    0, 0,   0,   0xFF, 0x7F,
      0x00, 0xC0};  // 0, 32767, −16384
  EXPECT_EQ(pcm16MonoWave(samples, 48000), expected);

  test_support::TempDir dir;
  writePcm16MonoWave(dir / "out.wav", samples, 48000);
  EXPECT_EQ(test_support::readBytes(dir / "out.wav"), expected);
}

}  // namespace
}  // namespace fseq
