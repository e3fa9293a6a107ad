/*
 * Tests deviceForRequest on a two-device list: a stereo input limited to two rates, and a mono
 * default input that takes any rate. The tests cover finding the default device, finding a
 * numbered device, and falling back to the first device when none is flagged default. They also
 * check the exact message for each kind of rejected request: an unknown index, an empty list, too
 * many channels, an unlisted rate, each format limit, and zero-frame buffers.
 */
#include "analyzer/devices/sound_devices.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

// Line is stereo and takes only 44100 and 48000 Hz. Microphone is mono, its empty rate list means
// any rate, and it is the default.
const std::vector<SoundDeviceInfo> kInputs{
    {0, "Line", "alsa", 2, {44100, 48000}, false},
    {1, "Microphone", "alsa", 1, {}, true},
};

TEST(DeviceForRequestTest, FindsTheDefaultOrTheNumberedDevice) {
  const SoundFormat mono{48000, 1, 16};
  EXPECT_EQ(deviceForRequest(kInputs, kDefaultDevice, mono, 100, "input").value().name,
            "Microphone");
  // Index 0 matches Line by its index field, even though Microphone is the default.
  EXPECT_EQ(deviceForRequest(kInputs, 0, mono, 100, "input").value().name, "Line");
  // A system that marks no default: its first device.
  std::vector<SoundDeviceInfo> none = kInputs;
  none[1].isDefault = false;
  // With isDefault cleared on Microphone, no device is flagged default, so the default request
  // takes the first device listed.
  EXPECT_EQ(deviceForRequest(none, kDefaultDevice, mono, 100, "input").value().name, "Line");
}

TEST(DeviceForRequestTest, SaysWhatIsWrongWithARequest) {
  const struct {
    std::vector<SoundDeviceInfo> devices;
    int index;
    SoundFormat format;
    std::string text;
    // frames defaults to 100, so only the last case, which passes 0, tests the buffer-size check.
    std::int64_t frames = 100;
  } cases[] = {
      {kInputs,
       2,
       {48000, 1, 16},
       "Cannot Open Audio Device: there is no input device 2 (the input devices are numbered 0 "
       "to 1)"},
      {{}, kDefaultDevice, {48000, 1, 16}, "Cannot Open Audio Device: there is no input device"},
      {kInputs, 1, {48000, 2, 16}, "Cannot Open Audio Device: Microphone has 1 channel(s), not 2"},
      {kInputs,
       0,
       {22050, 2, 24},
       "Cannot Open Audio Device: Line does not take 22050 Hz; it takes 44100, 48000 Hz"},
      {kInputs,
       0,
       {48000, 2, 8},
       "Cannot Open Audio Device: Tolk records 16- or 24-bit samples, not 8-bit ones"},
      {kInputs,
       0,
       {48000, 3, 16},
       "Cannot Open Audio Device: Tolk records one or two channels, not 3"},
      {kInputs,
       1,
       {384000, 1, 16},
       "Cannot Open Audio Device: the sampling rate 384000 Hz is outside 1000 ... 192000 Hz"},
      {kInputs,
       1,
       {48000, 1, 16},
       "Cannot Open Audio Device: the input buffers must hold at least one frame",
       0},
  };
  // The 384000 Hz case uses Microphone, whose empty rate list takes any rate, so the rejection can
  // only come from formatProblem. The 8-bit and 3-channel cases fail before any device is looked
  // up.
  for (const auto& c : cases) {
    const auto result = deviceForRequest(c.devices, c.index, c.format, c.frames, "input");
    // Streaming c.text into the assertion names the case that unexpectedly succeeded.
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error().text(), c.text);
  }
}

}  // namespace
}  // namespace tolk
