/*
 * Takes the first argument as the command and passes the remaining arguments to it, writing
 * results to out and messages to err. "info" prints a wave header, "devices" and "analyze" go to
 * their own runners, and "scan-input" parses its options, picks an audio API, then runs on a real
 * sound system, a steady clock and an interrupt guard. Every refusal is thrown as UsageError or
 * FileFailure and becomes one line on err, with exit status 2 or 1. Any other exception is not
 * caught here.
 */
#include "analyzer/app/tolk_cli.h"

#include "analyzer/app/analyze_options.h"
#include "analyzer/app/cli_errors.h"
#include "analyzer/app/devices_command.h"
#include "analyzer/app/interrupt_guard.h"
#include "analyzer/app/scan_input_command.h"
#include "analyzer/audio/read_wave_header.h"
#include "analyzer/devices/audio_api_choice.h"
#include "analyzer/devices/rtaudio_sound_system.h"
#include "analyzer/devices/steady_clock.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// The prefix of every error line and of the help hint.
constexpr const char* kProgram = "tolk-cli";

// Printed as is by --help and -h.
constexpr const char* kUsage = R"(Usage: tolk-cli COMMAND [ARGUMENTS]

Analyses wave files as Tolk's "Analyze File" does, without a window, lists
the sound devices Tolk can use, and analyses and records live input as
"Scan Input" does.

Commands:
  info FILE.wav       What the wave header says, as key: value lines.
  analyze FILE.wav [OPTIONS]
                      Analyses the file into the outputs asked for:
    --image OUT.bmp|OUT.jpg   the whole image with its axes
    --image-width PX          scaled to this width (default: the image's own)
    --quality Q               JPEG quality 1 ... 100 (default 90)
    --dpi N                   JPEG density in dots per inch
    --maplog OUT.txt          the map log, one row per column
    --slicelog MS:OUT.txt     the slice log of the spectrum ending MS ms into
                              the segment (repeatable)
  Analysis options:
    --window WxH              window client size (default 800x600)
    --display scroll1|scroll2 (default scroll2)
    --scale linear|log|oct3   (default linear)
    --low HZ --high HZ        band (default 0 and 6000, limited by the rate)
    --width SECONDS           display width (default 10)
    --begin S --end S         the segment (default: the whole file)
    --fft N --resolution HZ   (default: the automatic choice)
    --averaging MS            averaging time (default 0)
    --palette cb|bw           (default cb)
    --levels MIN:MAX          colour scale in internal dB (default 0:90)
    --channel left|right|dual stereo channels (default dual)
    --gain DB                 input attenuation (default 0)
    --font arial|times|courier label font (default times)
    --time-origin-zero        time axis starts at 0
    --timings                 the time of each stage of the analysis to standard error
  devices             The sound system Tolk uses and why (PulseAudio where a
                      server runs, else JACK where one runs, else ALSA;
                      TOLK_AUDIO_API=pulse|jack|alsa chooses), then its input
                      and output devices with their numbers.
  scan-input [OPTIONS] Captures the input device's sound, as "F1 - Scan
                      Input" does, until --seconds have passed or Ctrl-C;
                      then writes the stretch the 60-second capture ring kept
                      as temp.wav in the scratch folder and analyses it:
    --device INDEX|NAME       the input device (default: the system's default)
    --seconds S               how long to capture (default: until Ctrl-C)
    --rate HZ                 sample rate (default 48000)
    --channels 1|2            mono or stereo (default 1)
    --bits 16|24              sample width (default 16)
    --record OUT.wav          record the whole run ("Recording Enable" On)
    --trigger LEVEL           with --record: record only while the level is
                              above LEVEL, 30 ... 120 on the internal scale of
                              --levels (the dialog shows LEVEL - 90), each
                              stretch until 2 s after the last excess
    --display scroll1|scroll2|scope1|scope2   the live view (default scroll2)
    --maplog OUT.txt --image OUT.bmp|OUT.jpg  of the captured stretch
    and the analysis options above, except --begin, --end and --slicelog.
  --help              Show this help.

Exit status: 0 on success, 1 when the file or the operation is refused,
2 on wrong usage.
)";

// Names the three known format tags; any other tag is printed as its decimal number.
std::string formatName(std::uint16_t tag) {
  switch (tag) {
    case kWaveFormatPcm:
      return "PCM";
    case kWaveFormatFloat:
      return "IEEE float";
    case kWaveFormatExtensible:
      return "extensible";
  }
  return std::to_string(tag);
}

// Needs exactly one argument. The header is read as "Analyze File" reads it, with the scratch
// folder for any conversion. The playing time comes from the data size: at 192000 Hz, 1 channel
// and 16 bits that is 384000 bytes per second, so 38400 data bytes print as 0.100.
void runInfo(const std::vector<std::string>& args, const std::filesystem::path& scratchFolder,
             std::ostream& out) {
  if (args.size() != 1) throw UsageError("info needs exactly one wave file");
  auto header = readWaveHeader(args[0], WaveReader::AnalyzeFile, scratchFolder);
  // A header the reader refuses becomes a FileFailure naming the file, which gives exit status 1.
  if (!header.ok()) throw FileFailure(args[0], header.error().message);
  const WaveFileInfo& info = header.value().info;
  const double bytesPerSecond = double(info.sampleRateHz) * info.channels * info.bitsPerSample / 8;
  out << "format: " << formatName(info.formatTag) << '\n'
      << "channels: " << info.channels << '\n'
      << "rate: " << info.sampleRateHz << '\n'
      << "bits: " << info.bitsPerSample << '\n'
      << "source bits: " << info.sourceBits << '\n'
      << "data bytes: " << info.dataBytes << '\n'
      << "seconds: " << fixedDecimals(info.dataBytes / bytesPerSecond, 3) << '\n';
}

}  // namespace

int runTolkCli(const std::vector<std::string>& args, const std::filesystem::path& scratchFolder,
               const GuiStarter& startGui, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw UsageError("no command given");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is recognised only as the command itself.
    if (args[0] == "--help" || args[0] == "-h") {
      out << kUsage;
    } else if (args[0] == "info") {
      runInfo(rest, scratchFolder, out);
    } else if (args[0] == "devices") {
      runDevicesCommand(rest, out);
    } else if (args[0] == "scan-input") {
      // Options are parsed before any audio API is chosen, so wrong usage exits with 2 and never
      // touches the sound system.
      const ScanInputOptions options = parseScanInputOptions(rest);
      const auto choice = chooseAudioApiHere();
      // A failed choice names "scan-input" as the file, giving "tolk-cli: scan-input: message".
      if (!choice.ok()) throw FileFailure("scan-input", choice.error().text());
      RtAudioSoundSystem sounds(choice.value().api);
      SteadyClock clock;
      // The guard lives for the whole run. Its interrupted function is passed as a plain function
      // pointer, which is possible only because it is static and takes no arguments.
      const InterruptGuard guard;
      runScanInputCommand(options, sounds, clock, scratchFolder, startGui,
                          &InterruptGuard::interrupted, out, err);
    } else if (args[0] == "analyze") {
      runAnalyzeCommand(parseAnalyzeOptions(rest), scratchFolder, startGui, out, err);
    } else {
      throw UsageError("unknown command '" + args[0] + "'");
    }
    return 0;
  } catch (const UsageError& error) {
    err << kProgram << ": " << error.what() << "\nTry '" << kProgram << " --help'.\n";
    return 2;
  } catch (const FileFailure& error) {
    err << kProgram << ": " << error.file().string() << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace tolk
