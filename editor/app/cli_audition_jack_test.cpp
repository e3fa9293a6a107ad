// fseq-cli play through a real JACK port into a recording client.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "editor/app/cli_test_support.h"
#include "editor/audition/jack_audio_recorder.h"
#include "editor/audition/pcm16_wave.h"
#include "editor/model/file_operations.h"
#include "test_support/files.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

using test_support::JackTestServer;
using test_support::TempDir;

// A vowel gliding into a hiss, 128 frames.
FseqDocument glide() {
  // Pitch, formant and noise frequencies all rise with k, while the voiced level falls and the
  // unvoiced level rises by k/2. No two frames are alike; frame 128, for example, has pitch 228,
  // voiced level 63 and unvoiced level 64.
  FseqDocument document;
  document.frameCount = 128;
  for (int k = 1; k <= 128; ++k) {
    FseqFrame& frame = document.frame(k);
    frame.setPitch(FreqSettings(100 + k));
    frame.setVoiced(0, FreqSettings(500 + 8 * k));
    frame.setVoiced(1, FreqSettings(1500 + 4 * k));
    frame.voicedLevel(0) = 127 - k / 2;
    frame.voicedLevel(1) = 100;
    frame.setUnvoiced(0, FreqSettings(2500 + 10 * k));
    frame.unvoicedLevel(0) = k / 2;
  }
  return document;
}

// Drops the leading zero samples so that the recording, which can begin with silence before play
// starts, lines up with the rendered file. A buffer of all zeros becomes empty.
std::vector<std::int16_t> fromFirstSound(std::vector<std::int16_t> samples) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
  return {first, samples.end()};
}

TEST(FseqCliJackAudio, PlayDeliversWhatRenderWrites) {
  if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
  JackTestServer server;
  // The recorder keeps up to ten seconds at the server's rate.
  JackAudioRecorder recorder(server, "recorder", 10 * JackTestServer::kSampleRate);
  TempDir dir;
  saveSyxFile(dir / "glide.syx", glide(), UploadMixer{});

  const std::string rate = std::to_string(JackTestServer::kSampleRate);
  // The render uses the server's rate and the same one second that play is given, so the file and
  // the played sound should match sample for sample.
  const CliResult rendered =
      runCli({"render", (dir / "glide.syx").string(), (dir / "glide.wav").string(), "--seconds",
              "1", "--rate", rate});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const auto wave = test_support::readBytes(dir / "glide.wav");
  std::vector<std::int16_t> expected;
  // Decodes the samples after the 44-byte header as little-endian int16; i + 1 < size stops before
  // any odd trailing byte.
  for (std::size_t i = 44; i + 1 < wave.size(); i += 2)
    expected.push_back(static_cast<std::int16_t>(wave[i] | wave[i + 1] << 8));

  ::setenv("FSEQ_AUDIO_API", "jack", 1);
  const CliResult played =
      runCli({"play", (dir / "glide.syx").string(), "--device", "recorder", "--seconds", "1"});
  ::unsetenv("FSEQ_AUDIO_API");
  ASSERT_EQ(played.status, 0) << played.err << server.log();
  EXPECT_EQ(played.out, "Playing frames 1 to 128, 1.000 s at " + rate + " Hz on recorder\n");

  std::vector<std::int16_t> heard;
  // The recorded floats are turned back into int16 with toPcm16 so they can be compared with the
  // file.
  for (const float sample : recorder.recorded()) heard.push_back(toPcm16(sample));
  heard = fromFirstSound(heard);
  expected = fromFirstSound(expected);
  // The recording can run past the end of play, so it is cut to the file's length. A recording
  // shorter than the file means the end of the play was lost.
  ASSERT_GE(heard.size(), expected.size()) << "the end of the play is missing";
  heard.resize(expected.size());
  EXPECT_EQ(heard, expected);
}

// With JACK chosen, an unknown --device gives status 1, and the message names both the sound
// system and the device.
TEST(FseqCliJackAudio, AMissingDeviceIsNamed) {
  if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
  JackTestServer server;
  TempDir dir;
  saveSyxFile(dir / "glide.syx", glide(), UploadMixer{});
  ::setenv("FSEQ_AUDIO_API", "jack", 1);
  const CliResult result = runCli({"play", (dir / "glide.syx").string(), "--device", "speakers"});
  ::unsetenv("FSEQ_AUDIO_API");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "fseq-cli: no sound output opens (jack: no output device is called \"speakers\")\n");
}

}  // namespace
}  // namespace fseq
