/*
 * Provides the render and play commands, which voice a sequence file with the formant synthesizer.
 * Each parses its options, then auditionOf loads the file, builds an AuditionSequence and checks
 * --seconds and the --from/--to frame range. render writes the synthesized samples to a 16-bit
 * mono wave file. play streams them through AuditionPlayer to a sound output and waits until the
 * player finishes. Bad arguments throw UsageError to the caller; play turns an AudioError into a
 * message on the error stream and exit code 1.
 */
#include "editor/app/cli_audition_commands.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "editor/audition/audition_player.h"
#include "editor/audition/formant_synth.h"
#include "editor/audition/pcm16_wave.h"
#include "editor/audition/rtaudio_output.h"
#include "editor/import/map_import.h"

namespace fseq {

namespace {

constexpr int kDefaultRate = 48000;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Only render takes --rate; play uses whatever rate the device opens at.
constexpr std::string_view kRenderOptions[] = {"--seconds", "--rate", "--from", "--to"};
constexpr std::string_view kPlayOptions[] = {"--seconds", "--from", "--to", "--device"};

// What render and play share: the sequence, its frames' time and which frames.
struct Audition {
  AuditionSequence sequence;
  double frameSeconds = 0;
  PlayOrder order;
  // The span of the chosen frames: at 0.1 s a frame, frames 3 … 7 are 5 frames, 0.5 s.
  double seconds() const { return frameSeconds * (order.lastFrame - order.firstFrame + 1); }
};

Audition auditionOf(const std::string& file, const ParsedArguments& parsed, const char* command) {
  FseqDocument document;
  UploadMixer mixer;
  // Fills the document and the mixer from the file, which AuditionSequence::of then combines.
  loadSequence(file, document, mixer);
  Audition audition;
  audition.sequence = AuditionSequence::of(document, mixer);
  const std::int32_t frameCount = audition.sequence.frameCount;

  const std::string* secondsText = parsed.option("--seconds");
  const double seconds = secondsText ? numberValue("--seconds", *secondsText) : kDefaultMapSeconds;
  // Written as !(seconds > 0) so that NaN is rejected along with zero and negatives.
  if (!(seconds > 0)) throw UsageError(std::string(command) + ": --seconds must be above 0");
  // The whole sequence shares the seconds, not just the chosen frames: 5.3 s over 53 frames gives
  // 0.1 s each.
  audition.frameSeconds = seconds / frameCount;

  const std::string* fromText = parsed.option("--from");
  const std::string* toText = parsed.option("--to");
  // Frames are numbered from 1; without options the whole sequence plays.
  const std::int32_t from = fromText ? wholeValue("--from", *fromText) : 1;
  const std::int32_t to = toText ? wholeValue("--to", *toText) : frameCount;
  // A sequence with no frames fails here even with defaults, since from = 1 is after to = 0.
  if (from < 1 || to > frameCount || from > to)
    throw UsageError(std::string(command) + ": --from and --to must give frames 1 … " +
                     std::to_string(frameCount) +
                     " of this sequence, the first not after the last");
  audition.order = PlayOrder::once(from, to);
  return audition;
}

// Three decimals with a point whatever the locale, for the seconds in describe.
std::string fixed3(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
  return std::string(text, end);
}

std::string describe(const Audition& audition, int rate) {
  return "frames " + std::to_string(audition.order.firstFrame) + " to " +
         std::to_string(audition.order.lastFrame) + ", " + fixed3(audition.seconds()) + " s at " +
         std::to_string(rate) + " Hz";
}

int render(CliArguments args, std::ostream& out, std::ostream&) {
  const ParsedArguments parsed = parseArguments(args, kRenderOptions, "render");
  if (parsed.positional.size() != 2) throw UsageError("render takes FILE and OUT.wav");
  const Audition audition = auditionOf(parsed.positional[0], parsed, "render");
  const std::string* rateText = parsed.option("--rate");
  // A value outside 8000 … 192000 is refused before any rendering.
  const std::int32_t rate = rateText ? wholeValue("--rate", *rateText) : kDefaultRate;
  if (rate < kMinRate || rate > kMaxRate)
    throw UsageError("render: --rate must be " + std::to_string(kMinRate) + " … " +
                     std::to_string(kMaxRate) + " Hz");
  const std::vector<float> samples =
      renderSequence(audition.sequence, audition.order, rate, audition.frameSeconds);
  writePcm16MonoWave(parsed.positional[1], samples, rate);
  out << "Rendered " << describe(audition, rate) << " to " << parsed.positional[1] << '\n';
  return 0;
}

int play(CliArguments args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, kPlayOptions, "play");
  if (parsed.positional.size() != 1) throw UsageError("play takes one FILE");
  const Audition audition = auditionOf(parsed.positional[0], parsed, "play");
  const std::string* device = parsed.option("--device");
  try {
    RtAudioOutput output("fseq-cli");
    // The device may not run at 48000 Hz, so the rate it actually opened at drives the player and
    // the printed description.
    const int rate = output.open(device ? *device : "", kDefaultRate);
    AuditionPlayer player(rate, audition.frameSeconds);
    player.start(audition.sequence, audition.order);
    out << "Playing " << describe(audition, rate) << " on " << output.deviceName() << std::endl;
    output.start(player);
    using namespace std::chrono;
    // A device that stops taking samples must not keep the command waiting.
    const auto deadline = steady_clock::now() + duration<double>(audition.seconds()) + seconds(10);
    while (!player.finished()) {
      if (steady_clock::now() > deadline)
        throw AudioError(output.deviceName() + " stopped taking samples");
      // Polls the player every 10 ms rather than blocking on it.
      std::this_thread::sleep_for(milliseconds(10));
    }
    // Let the device's last buffers sound before it closes.
    std::this_thread::sleep_for(milliseconds(300));
    output.close();
    return 0;
  } catch (const AudioError& error) {
    err << "fseq-cli: " << error.what() << '\n';
    return 1;
  }
}

// Each entry pairs a command name and its help text with the function that runs it.
constexpr CliCommand kCommands[] = {
    {"render",
     "  render FILE OUT.wav [--seconds S] [--rate HZ] [--from N --to M]\n"
     "                   Voice FILE (.syx or frame text) with the formant\n"
     "                   synthesizer and save it as a 16-bit mono wave file at HZ\n"
     "                   (48000) samples a second. The frames share S (5.3)\n"
     "                   seconds, as the map import spread them; --from and --to\n"
     "                   render frames N … M only.\n",
     render},
    {"play",
     "  play FILE [--device INDEX|NAME] [--seconds S] [--from N --to M]\n"
     "                   Play FILE as render would write it, on the sound output\n"
     "                   with that index or name (a unique part will do), else the\n"
     "                   default one. FSEQ_AUDIO_API=pulse|jack|alsa picks the sound\n"
     "                   system; by default PulseAudio, else JACK, else ALSA.\n",
     play},
};

}  // namespace

// The array converts to a span over both entries, valid for the program's life as the array is
// static.
std::span<const CliCommand> auditionCommands() {
  return kCommands;
}

}  // namespace fseq
