/*
 * Tests the render and play commands through runCli. Render turns a 128-frame vowel saved as .syx
 * into a 16-bit mono WAVE file, and the tests read its rate, length and loudness back from the
 * header and the data. Usage errors must give status 2 and file errors status 1, and neither may
 * leave an output file. The play tests cover only refusals that happen before any sound device is
 * used, with FSEQ_AUDIO_API set just around the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/app/cli_test_support.h"
#include "editor/model/file_operations.h"
#include "editor/model/frame_text.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

using test_support::readBytes;
using test_support::TempDir;
using ::testing::HasSubstr;

// Reads a little-endian 32-bit field. The top byte is cast to uint32 first so that shifting it by
// 24 cannot overflow a signed int. Here it reads offset 24 (sample rate) and offset 40 (data size)
// of the 44-byte header.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// 128 frames of an "ah" with a little breath.
FseqDocument vowel() {
  // Every frame has the same pitch, formants and levels, so the sound is a steady vowel with some
  // noise from the unvoiced formant.
  FseqDocument document;
  document.frameCount = 128;
  for (int k = 1; k <= 128; ++k) {
    FseqFrame& frame = document.frame(k);
    frame.setPitch(FreqSettings(120));
    frame.setVoiced(0, FreqSettings(700));
    frame.setVoiced(1, FreqSettings(1200));
    frame.voicedLevel(0) = 127;
    frame.voicedLevel(1) = 110;
    frame.setUnvoiced(0, FreqSettings(3000));
    frame.unvoicedLevel(0) = 80;
  }
  return document;
}

class RenderCommand : public ::testing::Test {
 protected:
  // Each test starts with ah.syx in its own fresh temporary folder.
  void SetUp() override { saveSyxFile(dir / "ah.syx", vowel(), UploadMixer{}); }
  std::string path(const char* name) const { return (dir / name).string(); }

  TempDir dir;
};

TEST_F(RenderCommand, WritesTheFramesAsAMonoWaveFile) {
  // Each case gives the extra options, the rate expected in the header, the sample count including
  // the tail, and the summary printed. At 48000 Hz, 1.28 s over 128 frames is 480 samples a frame
  // plus a 1200-sample tail; at 8000 Hz it is 80 plus 200. Without --seconds, one frame gives 1988
  // samples (0.041 s).
  struct Case {
    std::vector<std::string> options;
    std::uint32_t rate;
    std::uint32_t samples;
    const char* line;
  };
  // 1.28 s over 128 frames: 10 ms a frame, then 25 ms of dying away.
  const Case cases[] = {
      {{"--seconds", "1.28"}, 48000, 128 * 480 + 1200, "frames 1 to 128, 1.280 s at 48000 Hz"},
      {{"--seconds", "1.28", "--from", "11", "--to", "20"},
       48000,
       10 * 480 + 1200,
       "frames 11 to 20, 0.100 s at 48000 Hz"},
      {{"--seconds", "1.28", "--rate", "8000", "--to", "10"},
       8000,
       10 * 80 + 200,
       "frames 1 to 10, 0.100 s at 8000 Hz"},
      {{"--from", "128"}, 48000, 1988 + 1200, "frames 128 to 128, 0.041 s at 48000 Hz"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", path("ah.syx"), path("ah.wav")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = runCli(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Rendered " + std::string(c.line) + " to " + path("ah.wav") + "\n");
    const auto bytes = readBytes(dir / "ah.wav");
    // The size is the 44-byte header plus 2 bytes a sample; the first case gives 62640 samples, so
    // 125324 bytes.
    ASSERT_EQ(bytes.size(), 44 + 2 * std::size_t{c.samples}) << c.line;
    EXPECT_EQ(le32(bytes, 24), c.rate);
    EXPECT_EQ(le32(bytes, 40), 2 * c.samples);
    // Sound, not silence, and well inside full scale.
    int loudest = 0;
    // Each sample is decoded as a little-endian int16 and taken absolute, so the peak is above
    // 1000 only if there is sound and below 32767 only if it stays off full scale.
    for (std::size_t i = 44; i < bytes.size(); i += 2)
      loudest = std::max(
          loudest,
          std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8))));
    EXPECT_GT(loudest, 1000) << c.line;
    EXPECT_LT(loudest, 32767) << c.line;
  }
}

// Rendering the text file directly must give the same bytes as rendering the .syx converted from
// it.
TEST_F(RenderCommand, AFrameTextFileSoundsAsTheDumpMadeOfIt) {
  saveTextFile(dir / "ah.txt", vowel());
  ASSERT_EQ(runCli({"convert", path("ah.txt"), path("text.syx")}).status, 0);
  ASSERT_EQ(runCli({"render", path("text.syx"), path("syx.wav")}).status, 0);
  ASSERT_EQ(runCli({"render", path("ah.txt"), path("txt.wav")}).status, 0);
  EXPECT_EQ(readBytes(dir / "syx.wav"), readBytes(dir / "txt.wav"));
}

// Each bad option must give status 2 and its own message. A missing OUT is also a usage error, and
// none of these may create out.wav. A missing input gives status 1 with the error prefixed by that
// path.
TEST_F(RenderCommand, WrongOptionsAreUsageErrorsAndWriteNothing) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--from", "0"}, "--from and --to must give frames 1 … 128"},
      {{"--to", "129"}, "--from and --to must give frames 1 … 128"},
      {{"--from", "9", "--to", "8"}, "the first not after the last"},
      {{"--rate", "4000"}, "--rate must be 8000 … 192000 Hz"},
      {{"--seconds", "0"}, "--seconds must be above 0"},
      {{"--seconds", "1,5"}, "--seconds takes a number, not '1,5'"},
      {{"--loud", "1"}, "render has no option '--loud'"},
  };
  for (const auto& [options, message] : cases) {
    std::vector<std::string> args = {"render", path("ah.syx"), path("out.wav")};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_THAT(result.err, HasSubstr(message));
  }
  EXPECT_EQ(runCli({"render", path("ah.syx")}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));

  const CliResult missing = runCli({"render", path("none.syx"), path("out.wav")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, ::testing::StartsWith("fseq-cli: " + path("none.syx") + ": "));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
}

// The folder "no folder" does not exist, so the write fails, and the error names the output path.
TEST_F(RenderCommand, AnOutputThatCannotBeWrittenIsNamed) {
  const std::string out = path("no folder/ah.wav");
  const CliResult result = runCli({"render", path("ah.syx"), out});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, ::testing::StartsWith("fseq-cli: " + out + ": "));
}

// Both are refused as usage errors, with no sound system chosen.
TEST(PlayCommand, WrongUsageIsRefusedBeforeAnyDeviceOpens) {
  const CliResult noFile = runCli({"play"});
  EXPECT_EQ(noFile.status, 2);
  EXPECT_THAT(noFile.err, HasSubstr("play takes one FILE"));
  const CliResult badOption = runCli({"play", "x.syx", "--rate", "8000"});
  EXPECT_EQ(badOption.status, 2);
  EXPECT_THAT(badOption.err, HasSubstr("play has no option '--rate'"));
}

// The variable is removed right after the call so that later tests do not pick it up. "oss" is
// rejected with status 1, and the message lists the accepted names.
TEST(PlayCommand, AnUnknownSoundSystemIsNamed) {
  TempDir dir;
  saveSyxFile(dir / "a.syx", vowel(), UploadMixer{});
  ::setenv("FSEQ_AUDIO_API", "oss", 1);
  const CliResult result = runCli({"play", (dir / "a.syx").string()});
  ::unsetenv("FSEQ_AUDIO_API");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "fseq-cli: FSEQ_AUDIO_API=oss is none of pulse, jack, alsa\n");
}

}  // namespace
}  // namespace fseq
