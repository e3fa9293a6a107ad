/*
 * Plays a sound source through an RtAudio mono float32 output stream, trying PulseAudio, then
 * JACK, then ALSA unless FSEQ_AUDIO_API names one. open picks the device and sample rate and opens
 * the stream, start attaches the source and runs it, and the callback writes lead-in silence and
 * then the source's samples. open must come before start; open, close and the destructor each
 * close any stream opened before.
 */
#include "editor/audition/rtaudio_output.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <span>
#include <vector>

namespace fseq {

namespace {

// RtAudio connects a JACK stream's ports only after the stream runs, so its
// first periods go nowhere; every play starts with this much silence.
constexpr double kLeadInSeconds = 0.1;
// Frames per period asked of RtAudio, which may change the value through the pointer passed to
// openStream.
constexpr unsigned int kBufferFrames = 512;
// PulseAudio adds 100 ms or more of latency unless the buffers are counted.
constexpr unsigned int kBufferCount = 4;

struct ApiChoice {
  const char* name;
  RtAudio::Api api;
};
// The order of this table is the order in which open tries the APIs.
constexpr ApiChoice kApis[] = {
    {"pulse", RtAudio::LINUX_PULSE}, {"jack", RtAudio::UNIX_JACK}, {"alsa", RtAudio::LINUX_ALSA}};

std::vector<ApiChoice> apisToTry() {
  const char* forced = std::getenv("FSEQ_AUDIO_API");
  // An empty variable counts as unset; an unknown name throws rather than falling back.
  if (forced == nullptr || *forced == '\0') return {std::begin(kApis), std::end(kApis)};
  for (const ApiChoice& choice : kApis) {
    if (std::string_view(forced) == choice.name) return {choice};
  }
  throw AudioError(std::string("FSEQ_AUDIO_API=") + forced + " is none of pulse, jack, alsa");
}

bool isIndex(const std::string& text, unsigned int& index) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // from_chars takes no sign or spaces and the whole text must be digits, so "12abc" counts as a
  // name; the empty check does not rest on from_chars' result.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The output device by index, else exact name, else the one name containing the text.
unsigned int findDevice(RtAudio& audio, const std::string& wanted) {
  const unsigned int count = audio.getDeviceCount();
  if (count == 0) throw AudioError("no sound output devices");
  // No name means the default output, held below count in case the reported default index lies
  // outside the list.
  if (wanted.empty()) return std::min(audio.getDefaultOutputDevice(), count - 1);
  unsigned int index = 0;
  // An index is taken as given, even for a device without output channels.
  if (isIndex(wanted, index)) {
    if (index >= count)
      throw AudioError("device index " + wanted + " is out of range 0 … " +
                       std::to_string(count - 1));
    return index;
  }
  std::vector<unsigned int> matches;
  for (unsigned int i = 0; i < count; ++i) {
    const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
    if (info.outputChannels == 0) continue;
    // An exact name wins at once, even after earlier partial matches.
    if (info.name == wanted) return i;
    if (info.name.find(wanted) != std::string::npos) matches.push_back(i);
  }
  if (matches.size() == 1) return matches.front();
  if (matches.empty()) throw AudioError("no output device is called \"" + wanted + "\"");
  throw AudioError("\"" + wanted + "\" fits several output devices; name one exactly");
}

int rateFor(const RtAudio::DeviceInfo& info, int preferredRate) {
  const auto& rates = info.sampleRates;
  // A device that lists no rates gets the preferred rate.
  if (rates.empty() || std::find(rates.begin(), rates.end(),
                                 static_cast<unsigned int>(preferredRate)) != rates.end())
    return preferredRate;
  if (info.preferredSampleRate != 0) return static_cast<int>(info.preferredSampleRate);
  // The nearest listed rate, ties to the first: rates 44100 and 96000 with 48000 preferred and no
  // device preference give 44100.
  return static_cast<int>(*std::min_element(rates.begin(), rates.end(), [&](auto a, auto b) {
    return std::abs(static_cast<int>(a) - preferredRate) <
           std::abs(static_cast<int>(b) - preferredRate);
  }));
}

}  // namespace

RtAudioOutput::RtAudioOutput(std::string clientName) : clientName_(std::move(clientName)) {}

RtAudioOutput::~RtAudioOutput() {
  close();
}

// On any failure the local RtAudio is destroyed and audio_ is untouched; failure receives the
// reason.
bool RtAudioOutput::tryOpen(RtAudio::Api api, const std::string& device, int preferredRate,
                            int& rate, std::string& failure) {
  try {
    auto audio = std::make_unique<RtAudio>(api);
    // The check rejects an RtAudio whose current API differs from the one asked for.
    if (audio->getCurrentApi() != api) {
      failure = "not built in";
      return false;
    }
    audio->showWarnings(false);
    const unsigned int index = findDevice(*audio, device);
    const RtAudio::DeviceInfo info = audio->getDeviceInfo(index);
    rate = rateFor(info, preferredRate);
    RtAudio::StreamParameters parameters;
    parameters.deviceId = index;
    parameters.nChannels = 1;
    RtAudio::StreamOptions options;
    options.numberOfBuffers = kBufferCount;
    options.streamName = clientName_;
    unsigned int bufferFrames = kBufferFrames;
    audio->openStream(&parameters, nullptr, RTAUDIO_FLOAT32, static_cast<unsigned int>(rate),
                      &bufferFrames, &RtAudioOutput::callback, this, &options);
    audio_ = std::move(audio);
    deviceName_ = info.name;
    return true;
  } catch (const RtAudioError& error) {
    failure = error.getMessage();
  } catch (const AudioError& error) {
    failure = error.what();
  }
  return false;
}

// Collects one reason per API, such as "pulse: …; jack: not built in", into a single error. The
// returned rate may differ from the preferred one, and the caller must render at it.
int RtAudioOutput::open(const std::string& device, int preferredRate) {
  close();
  std::string failures;
  for (const ApiChoice& choice : apisToTry()) {
    int rate = 0;
    std::string failure;
    if (tryOpen(choice.api, device, preferredRate, rate, failure)) {
      sampleRate_ = rate;
      return rate;
    }
    failures += std::string(failures.empty() ? "" : "; ") + choice.name + ": " + failure;
  }
  throw AudioError("no sound output opens (" + failures + ")");
}

void RtAudioOutput::start(SoundSource& source) {
  if (!audio_) throw AudioError("no sound output is open");
  source_ = &source;
  // The lead-in is reset on every start: 0.1 s at 48000 Hz is 4800 samples.
  leadInLeft_ = static_cast<std::int64_t>(kLeadInSeconds * sampleRate_);
  try {
    audio_->startStream();
  } catch (const RtAudioError& error) {
    throw AudioError(deviceName_ + ": " + error.getMessage());
  }
}

void RtAudioOutput::close() {
  if (!audio_) return;
  try {
    // abortStream drops queued buffers rather than waiting for them to play out.
    if (audio_->isStreamRunning()) audio_->abortStream();
    if (audio_->isStreamOpen()) audio_->closeStream();
  } catch (const RtAudioError&) {
    // Closing a device that has gone away: nothing is left to release.
  }
  audio_.reset();
  source_ = nullptr;
}

int RtAudioOutput::callback(void* output, void*, unsigned int frames, double, RtAudioStreamStatus,
                            void* self) {
  auto& me = *static_cast<RtAudioOutput*>(self);
  const std::span<float> samples(static_cast<float*>(output), frames);
  // With 512-frame periods and a 4800-sample lead-in, nine periods are silent and the tenth has
  // 192 silent samples before 320 from the source.
  const auto silent = static_cast<std::size_t>(
      std::min<std::int64_t>(me.leadInLeft_, static_cast<std::int64_t>(frames)));
  std::fill_n(samples.begin(), silent, 0.0f);
  me.leadInLeft_ -= static_cast<std::int64_t>(silent);
  if (me.source_ != nullptr) me.source_->fill(samples.subspan(silent));
  return 0;
}

}  // namespace fseq
