/*
 * Checks the probing order and how far probing goes, the ALSA reason text, forcing through the
 * variable, and refusal of unknown names, using probes that record each question they answer.
 */
#include "analyzer/devices/audio_api_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolk {
namespace {

// Each lambda appends its name to asked before answering, so the tests can check both which probes
// were called and in what order.
struct Probes {
  bool pulse = false;
  bool jack = false;
  std::vector<std::string> asked;

  DeviceResult<AudioApiChoice> choose(const std::optional<std::string>& forced) {
    return chooseAudioApi(
        forced,
        [this] {
          asked.push_back("pulse");
          return pulse;
        },
        [this] {
          asked.push_back("jack");
          return jack;
        });
  }
};

TEST(AudioApiChoiceTest, PulseWhereAServerRunsElseJackElseAlsaAskingOnlyAsFarAsNeeded) {
  const struct {
    bool pulse, jack;
    AudioApi chosen;
    std::vector<std::string> asked;
  } cases[] = {
      {true, true, AudioApi::Pulse, {"pulse"}},
      {false, true, AudioApi::Jack, {"pulse", "jack"}},
      {false, false, AudioApi::Alsa, {"pulse", "jack"}},
  };
  for (const auto& c : cases) {
    Probes probes{c.pulse, c.jack, {}};
    const auto choice = probes.choose(std::nullopt);
    ASSERT_TRUE(choice.ok());
    EXPECT_EQ(choice.value().api, c.chosen);
    EXPECT_EQ(probes.asked, c.asked);
  }
}

TEST(AudioApiChoiceTest, AlsaSaysWhyItComesLast) {
  Probes probes;
  const auto choice = probes.choose(std::nullopt);
  ASSERT_TRUE(choice.ok());
  EXPECT_EQ(choice.value().reason,
            "no PulseAudio or JACK server runs; ALSA opens the sound card directly and takes it "
            "away from every other program while Tolk uses it");
}

TEST(AudioApiChoiceTest, TheVariableForcesASystemWithoutProbing) {
  for (const auto& [name, api] :
       {std::pair{"pulse", AudioApi::Pulse}, std::pair{"jack", AudioApi::Jack},
        std::pair{"alsa", AudioApi::Alsa}}) {
    Probes probes{true, true, {}};
    // Both probes would answer yes, yet the forced name wins and asked stays empty.
    const auto choice = probes.choose(std::string(name));
    ASSERT_TRUE(choice.ok());
    EXPECT_EQ(choice.value().api, api);
    EXPECT_EQ(choice.value().reason, "TOLK_AUDIO_API=" + std::string(name) + " asks for it");
    EXPECT_TRUE(probes.asked.empty());
  }
  Probes empty{false, true, {}};
  // An empty value probes as if unset: PulseAudio says no and JACK says yes.
  EXPECT_EQ(empty.choose(std::string()).value().api, AudioApi::Jack);
}

TEST(AudioApiChoiceTest, AnUnknownSystemIsRefusedWithTheNamesItTakes) {
  Probes probes{true, true, {}};
  // "oss" is none of the three names, so the value is refused and no probe runs.
  const auto choice = probes.choose(std::string("oss"));
  ASSERT_FALSE(choice.ok());
  EXPECT_EQ(choice.error().text(),
            "Cannot Open Audio Device: TOLK_AUDIO_API must be pulse, jack or alsa, not 'oss'");
  EXPECT_THAT(probes.asked, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tolk
