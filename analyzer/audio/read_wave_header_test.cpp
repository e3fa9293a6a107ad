/*
 * Tests readWaveHeader on wave files that WaveBytes builds in memory and the fixture writes into a
 * fresh temporary folder. That folder is also the scratch folder, so any mod.wav a conversion
 * makes lands beside the inputs, where the tests read it back. The cases cover files accepted
 * unchanged, each reader's own refusal message, a missing file, the looser calibration tone
 * checks, and the 8-bit and float conversions. For the conversions the tests check the exact
 * sample values written into mod.wav. A last case shows that a scratch folder that cannot be
 * written makes the file unreadable.
 */
#include "analyzer/audio/read_wave_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analyzer/audio/wave_test_files.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using testing::WaveBytes;

// Each test gets its own TempDir, so the fixed names a.wav, case.wav and mod.wav never carry over
// from one test to another.
class ReadWaveHeaderTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto file = dir_ / name;
    test_support::writeBytes(file, bytes);
    return file;
  }
  // Passes scratch() as the scratch folder, so converted output goes into dir_ and is removed with
  // it.
  Result<WaveHeaderResult> read(const std::filesystem::path& file, WaveReader reader) {
    return readWaveHeader(file, reader, scratch());
  }
  std::filesystem::path scratch() const { return dir_.path(); }

  test_support::TempDir dir_;
};

// Neither 16-bit PCM nor 24-bit extensible files need conversion, so soundFile is the input path
// itself. dataBytes is the data chunk's size: three bytes here, one 24-bit mono frame.
TEST_F(ReadWaveHeaderTest, SixteenAndTwentyFourBitFilesAreReadAsTheyAre) {
  const auto pcm = write("a.wav", WaveBytes().fmt(1, 2, 48000, 16).data({1, 2, 3, 4}).bytes());
  const auto ext = write("b.wav", WaveBytes().fmt(0xFFFE, 1, 96000, 24).data({1, 2, 3}).bytes());
  for (const auto reader : {WaveReader::ScanFile, WaveReader::AnalyzeFile}) {
    const auto a = read(pcm, reader);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.value().soundFile, pcm);
    EXPECT_EQ(a.value().info.sourceBits, 16);
    const auto b = read(ext, reader);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.value().info.bitsPerSample, 24);
    EXPECT_EQ(b.value().info.dataBytes, 3u);
  }
}

// One file with the outcome expected from ScanFile and from AnalyzeFile. ScanFile refuses every
// case, so it always has a message.
struct RefusalCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string scanFileMessage;
  std::string analyzeFileMessage;  // empty: accepted
};

TEST_F(ReadWaveHeaderTest, EachReaderRefusesWithItsOwnMessage) {
  const std::string unsupported = "Unsupported wave file format";
  const std::string notPcm = "File is not PCM Wave Format";
  // The fmt chunk comes only after an 8200-byte junk chunk, and the case expects the readers not
  // to find it there. ScanFile reports this as not PCM, and AnalyzeFile as unsupported.
  auto noFmt = WaveBytes().chunk("junk", std::vector<std::uint8_t>(8200)).fmt(1, 1, 8000, 16);
  const std::vector<RefusalCase> cases = {
      {"no fmt", noFmt.data({0, 0}).bytes(), notPcm, unsupported},
      {"walk", WaveBytes().fmt(1, 1, 8000, 16).bytes(), notPcm, unsupported},
      {"tag 2", WaveBytes().fmt(2, 1, 8000, 16).data({0, 0}).bytes(), unsupported, unsupported},
      {"192 kHz", WaveBytes().fmt(1, 1, 192000, 16).data({0, 0}).bytes(),
       "Sampling rate greater than 96 kHz. Use 'Analyze File' instead.", ""},
      {"3 channels", WaveBytes().fmt(1, 3, 8000, 16).data({0, 0}).bytes(), unsupported,
       unsupported},
      {"0 channels", WaveBytes().fmt(1, 0, 8000, 16).data({0, 0}).bytes(), unsupported,
       unsupported},
      {"0 Hz", WaveBytes().fmt(1, 1, 0, 16).data({0, 0}).bytes(), unsupported, unsupported},
      {"32-bit integer", WaveBytes().fmt(1, 1, 8000, 32).data({0, 0, 0, 0}).bytes(), unsupported,
       unsupported},
      {"12-bit", WaveBytes().fmt(1, 1, 8000, 12).data({0, 0}).bytes(), unsupported, unsupported},
      {"64-bit float", WaveBytes().fmt(3, 1, 8000, 64).data(std::vector<std::uint8_t>(8)).bytes(),
       unsupported, unsupported},
      {"16-bit float", WaveBytes().fmt(3, 1, 8000, 16).data({0, 0}).bytes(), unsupported,
       unsupported},
  };
  // case.wav is overwritten for each case. ScanFile errors are compared whole, including
  // ErrorKind::Unsupported even for the missing-chunk cases. AnalyzeFile errors are compared by
  // message only.
  for (const RefusalCase& c : cases) {
    const auto file = write("case.wav", c.bytes);
    const auto scan = read(file, WaveReader::ScanFile);
    ASSERT_FALSE(scan.ok()) << c.name;
    EXPECT_EQ(scan.error(), (Error{c.scanFileMessage, ErrorKind::Unsupported})) << c.name;
    const auto analyze = read(file, WaveReader::AnalyzeFile);
    // An empty message marks acceptance. Only the 192 kHz case has one, because AnalyzeFile takes
    // rates above 96 kHz that ScanFile refuses.
    if (c.analyzeFileMessage.empty()) {
      EXPECT_TRUE(analyze.ok()) << c.name;
    } else {
      ASSERT_FALSE(analyze.ok()) << c.name;
      EXPECT_EQ(analyze.error().message, c.analyzeFileMessage) << c.name;
    }
  }
}

// Every reader reports CannotOpen for a file that does not exist, but the calibration tone uses
// its own wording.
TEST_F(ReadWaveHeaderTest, AMissingFileCannotBeOpened) {
  const auto missing = scratch() / "missing.wav";
  EXPECT_EQ(read(missing, WaveReader::ScanFile).error(),
            (Error{"Cannot Open File", ErrorKind::CannotOpen}));
  EXPECT_EQ(read(missing, WaveReader::AnalyzeFile).error(),
            (Error{"Cannot Open File", ErrorKind::CannotOpen}));
  EXPECT_EQ(read(missing, WaveReader::CalibrationTone).error(),
            (Error{"Recording Not Available", ErrorKind::CannotOpen}));
}

// For the tone, 100 bytes of 'x' give NotWave and an fmt chunk with no data chunk gives
// Unsupported, both with the same message. A format tag of 2 with 4 channels, 192 kHz and 32 bits
// is still accepted, and the file is played as it is with no mod.wav.
TEST_F(ReadWaveHeaderTest, TheCalibrationToneOnlyNeedsItsChunks) {
  const auto noFmt = write("n.wav", std::vector<std::uint8_t>(100, 'x'));
  EXPECT_EQ(read(noFmt, WaveReader::CalibrationTone).error(),
            (Error{"File may not be PCM Wave Format", ErrorKind::NotWave}));
  const auto walk = write("w.wav", WaveBytes().fmt(1, 1, 8000, 16).bytes());
  EXPECT_EQ(read(walk, WaveReader::CalibrationTone).error(),
            (Error{"File may not be PCM Wave Format", ErrorKind::Unsupported}));
  const auto odd = write("o.wav", WaveBytes().fmt(2, 4, 192000, 32).data({0, 0}).bytes());
  const auto tone = read(odd, WaveReader::CalibrationTone);
  ASSERT_TRUE(tone.ok());
  EXPECT_EQ(tone.value().info.channels, 4);
  EXPECT_EQ(tone.value().soundFile, odd);
}

// Each unsigned byte b becomes (b - 128) * 256. So 128 gives 0, 0 gives -32768, 255 gives 127 *
// 256 = 32512, and 100 gives -7168. 1000 one-byte samples become 2000 bytes after the 68-byte
// extensible header. info reports the converted format while sourceBits keeps 8.
TEST_F(ReadWaveHeaderTest, EightBitFilesAreConvertedToSixteenBitModWav) {
  std::vector<std::uint8_t> samples(1000, 100);
  samples[0] = 128;
  samples[1] = 0;
  samples[2] = 255;
  const auto file = write("eight.wav", WaveBytes().fmt(1, 1, 22050, 8).data(samples).bytes());
  const auto result = read(file, WaveReader::ScanFile);
  ASSERT_TRUE(result.ok());
  const WaveHeaderResult& header = result.value();
  EXPECT_EQ(header.soundFile, scratch() / "mod.wav");
  EXPECT_EQ(header.info.sourceBits, 8);
  EXPECT_EQ(header.info.bitsPerSample, 16);
  EXPECT_EQ(header.info.formatTag, 0xFFFE);
  EXPECT_EQ(header.info.sampleRateHz, 22050u);
  EXPECT_EQ(header.info.dataBytes, 2000u);
  const auto mod = test_support::readBytes(header.soundFile);
  ASSERT_EQ(mod.size(), 68u + 2000);
  EXPECT_EQ(std::int16_t(testing::u16At(mod, 68)), 0);
  EXPECT_EQ(std::int16_t(testing::u16At(mod, 70)), -32768);
  EXPECT_EQ(std::int16_t(testing::u16At(mod, 72)), 32512);
  EXPECT_EQ(std::int16_t(testing::u16At(mod, 74)), (100 - 128) * 256);
  EXPECT_EQ(testing::u16At(mod, 38), 16);  // valid bits
  // After the write finishes, the temporary .part file must be gone.
  EXPECT_FALSE(std::filesystem::exists(scratch() / "mod.wav.part"));
}

// Floats are scaled by 8388608 and truncated. 0.5 gives 4194304, and 0.25 (every sample from index
// 8 on) gives 2097152. 1.0 gives 8388608, one above the 24-bit maximum, so it clips to 8388607.
// -1.0 gives exactly -8388608. 3.0 and -7.0 clip, NaN gives 0, and 1e-9 truncates to 0. 1000
// stereo floats become 1000 three-byte samples, so 3000 bytes with a block align of 2 * 3.
TEST_F(ReadWaveHeaderTest, FloatFilesAreConvertedToTwentyFourBitModWavWithClipping) {
  std::vector<float> values(1000, 0.25f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> special = {0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -7.0f, nan, 1e-9f};
  std::copy(special.begin(), special.end(), values.begin());
  const auto file = write(
      "float.wav", WaveBytes().fmt(3, 2, 48000, 32).data(testing::floatSamples(values)).bytes());
  const auto result = read(file, WaveReader::AnalyzeFile);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value().info.sourceBits, 32);
  EXPECT_EQ(result.value().info.bitsPerSample, 24);
  EXPECT_EQ(result.value().info.channels, 2);
  EXPECT_EQ(result.value().info.dataBytes, 3000u);
  const auto mod = test_support::readBytes(result.value().soundFile);
  ASSERT_EQ(mod.size(), 68u + 3000);
  EXPECT_EQ(testing::u16At(mod, 32), 6);  // block align
  const int expected[] = {4194304, -4194304, 8388607, -8388608, 8388607, -8388608, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(testing::s24At(mod, 68 + 3 * i), expected[i]) << i;
  EXPECT_EQ(testing::s24At(mod, 68 + 3 * 999), 2097152);
}

// With a scratch folder that does not exist, mod.wav cannot be made, and ScanFile reports the file
// as unreadable.
TEST_F(ReadWaveHeaderTest, AConversionThatCannotWriteModWavCannotReadTheFile) {
  const auto file = write("eight.wav", WaveBytes().fmt(1, 1, 8000, 8).data({1, 2}).bytes());
  const auto result = readWaveHeader(file, WaveReader::ScanFile, scratch() / "no such folder");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "Cannot Read Wave File");
}

}  // namespace
}  // namespace tolk
