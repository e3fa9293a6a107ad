/*
 * Runs scan-input. It picks the input device, plans the scan from the analysis options, starts the
 * engine and steps it until it finishes, then prints what the run and the recording did. The run
 * stops when its seconds are up or the interrupt callback returns true. Stopping is only
 * requested, and the loop keeps stepping until the engine reports it has finished. The captured
 * stretch is then written to temp.wav in the scratch folder. When a map log or image was asked
 * for, that file goes to runAnalyzeCommand and is analysed from its start to its end.
 */
#include "analyzer/app/scan_input_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analyzer/app/cli_errors.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/scan/scan_input_engine.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

constexpr const char* kCommand = "scan-input";
constexpr const char* kNoCapture =
    "Signal capture for analysis and playback is limited to time span of less than 60 seconds";

const char* viewName(ScanView view) {
  switch (view) {
    case ScanView::Scroll1:
      return "Scroll 1";
    case ScanView::Scroll2:
      return "Scroll 2";
    case ScanView::Scope1:
      return "Scope 1";
    case ScanView::Scope2:
      return "Scope 2";
  }
  // Reached only for a value outside the four named views.
  return "";
}

// Copies the analysis settings field by field. With a record file, a trigger level selects Trigger
// mode and its absence selects On. When no trigger level is given, the request's own default level
// is kept.
ScanInputRequest requestFor(const ScanInputOptions& options, int device) {
  const FileAnalysisRequest& a = options.analysis.session.analysis;
  ScanInputRequest r;
  r.deviceIndex = device;
  r.format = {options.sampleRateHz, options.channels, options.bits};
  r.view = options.view;
  r.freqScale = a.freqScale;
  r.lowBandLimitHz = a.lowBandLimitHz;
  r.highBandLimitHz = a.highBandLimitHz;
  r.displayWidthSeconds = a.displayWidthSeconds;
  r.fftSize = a.fftSize;
  r.freqResolutionHz = a.freqResolutionHz;
  r.averagingTimeMs = a.averagingTimeMs;
  r.channelSelect = a.channelSelect;
  r.gainAttenuationDb = a.gainAttenuationDb;
  if (options.record) {
    r.recordMode = options.triggerLevel ? RecordMode::Trigger : RecordMode::On;
    r.recordFile = *options.record;
    r.triggerLevel = options.triggerLevel.value_or(r.triggerLevel);
  }
  return r;
}

// The resolution is 1000 / windowMs, so a 100 ms window prints 10.0 Hz; scope views count points
// and print no column time.
void printStart(const ScanInputEngine& engine, const SoundDeviceInfo& device, std::ostream& out) {
  const ScanInputSettings& s = engine.settings();
  out << "scan-input: " << device.name << " (" << device.api << "), " << s.format.sampleRateHz
      << " Hz, " << s.format.channels << (s.format.channels == 1 ? " channel, " : " channels, ")
      << s.format.bitsPerSample << " bits; " << viewName(s.view) << ", FFT " << s.columns.fftSize
      << ", resolution " << fixedDecimals(1000.0 / s.columns.windowMs, 1) << " Hz, "
      << s.columns.rows.rowCount << (isScopeView(s.view) ? " points" : " rows") << ", band "
      << fixedDecimals(s.columns.rows.lowHz, 0) << " to " << fixedDecimals(s.columns.rows.highHz, 0)
      << " Hz";
  if (!isScopeView(s.view))
    out << ", " << fixedDecimals(s.columns.msPerColumn, 2) << " ms per column";
  out << '\n';
}

void printRun(const ScanInputEngine& engine, std::int64_t endMs, bool interrupted,
              std::ostream& out) {
  // Seconds from the run's start to endMs: a start of 1000 and an end of 4500 print 3.500 s.
  out << "run: " << fixedDecimals(double(endMs - engine.runStartMs()) / 1000, 3) << " s"
      << (interrupted ? " (interrupted)" : "") << ", " << engine.framesShown()
      << (isScopeView(engine.settings().view) ? " frames shown, " : " columns shown, ")
      << engine.framesAnalysed() << " analysed, level " << fixedDecimals(engine.runLevelDb(), 1)
      << " dB";
  if (!isScopeView(engine.settings().view))
    out << ", " << fixedDecimals(engine.msPerColumn(), 2) << " ms per column measured";
  out << '\n';
}

void printRecording(const ScanInputOptions& options, const Recorder& recorder, std::ostream& out) {
  if (!options.record) return;
  // A record file that was never made gets a message; with a trigger it says the level never
  // passed it.
  if (!recorder.fileMade()) {
    out << "recording: nothing recorded"
        << (options.triggerLevel ? " (the level never passed the trigger level)" : "") << '\n';
    return;
  }
  // 48000 Hz × 2 channels × (16 / 8) gives 192000 bytes a second, so 960000 bytes print as 5.000
  // s; bits / 8 is integer division.
  const double bytesPerSecond =
      double(options.sampleRateHz) * options.channels * (options.bits / 8);
  out << "recording: " << options.record->string() << " (" << recorder.bytesWritten() << " bytes, "
      << fixedDecimals(double(recorder.bytesWritten()) / bytesPerSecond, 3) << " s)\n";
}

}  // namespace

// Text that parses wholly as an integer is used as the device number unchecked. Other text must
// occur within exactly one device name; none or several is a FileFailure.
int inputDeviceNamed(const std::string& name, const std::vector<SoundDeviceInfo>& devices) {
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error == std::errc() && end == name.data() + name.size()) return index;
  const SoundDeviceInfo* found = nullptr;
  for (const SoundDeviceInfo& device : devices) {
    if (device.name.find(name) == std::string::npos) continue;
    if (found) throw FileFailure(kCommand, "more than one input device is named '" + name + "'");
    found = &device;
  }
  if (!found) throw FileFailure(kCommand, "no input device is named '" + name + "'");
  return found->index;
}

void runScanInputCommand(const ScanInputOptions& options, SoundSystem& sounds, Clock& clock,
                         const std::filesystem::path& scratchFolder, const GuiStarter& startGui,
                         const std::function<bool()>& interrupted, std::ostream& out,
                         std::ostream& err) {
  const std::vector<SoundDeviceInfo> devices = sounds.inputDevices();
  // With no device named, kDefaultDevice lets deviceForRequest pick.
  const int index = options.device ? inputDeviceNamed(*options.device, devices) : kDefaultDevice;
  const auto device = deviceForRequest(
      devices, index, {options.sampleRateHz, options.channels, options.bits}, 1, "input");
  if (!device.ok()) throw FileFailure(kCommand, device.error().text());

  const AnalyzeOptions& analysis = options.analysis;
  const WindowGeometry geometry =
      layoutWindow(analysis.session.windowWidth, analysis.session.windowHeight);
  std::vector<std::string> notes;
  const auto settings =
      planScanInput(requestFor(options, device.value().index), geometry.imageLayout(), &notes);
  // The notes are printed even when planning fails, so they appear before the error.
  for (const std::string& note : notes) out << note << '\n';
  if (!settings.ok()) throw FileFailure(kCommand, settings.error().message);

  auto started = ScanInputEngine::start(settings.value(), sounds, clock, {});
  // start yields either an engine or a ScanMessage explaining the refusal.
  if (auto* failure = std::get_if<ScanMessage>(&started))
    throw FileFailure(kCommand, failure->text);
  ScanInputEngine& engine = *std::get<0>(started);
  printStart(engine, device.value(), out);
  // Recording On records from the start of the run to its end.
  if (options.record && !options.triggerLevel) {
    // A refusal to save is printed, not thrown; the run goes on without the recording.
    if (auto refused = engine.save())
      out << "recording: " << options.record->string() << ": " << refused->text << '\n';
  }

  bool stoppedByUser = false;
  // Stays at the run's start until a stop is first requested; see the check after the loop.
  std::int64_t endMs = engine.runStartMs();
  while (!engine.finished()) {
    const std::int64_t now = clock.nowMs();
    const bool timeUp =
        options.seconds && double(now - engine.runStartMs()) >= *options.seconds * 1000;
    // Once the callback reports an interrupt, the stop is requested again on every later pass
    // until the engine finishes.
    if (!stoppedByUser && interrupted()) stoppedByUser = true;
    if (timeUp || stoppedByUser) {
      // endMs is set on every pass after the stop, so it ends as the time of the last pass.
      endMs = now;
      engine.requestStop();
    }
    const ScanStep step = engine.step();
    std::int64_t waitMs = step.waitMs;
    // A timed run ends on time, not a pause later.
    if (options.seconds) {
      // The deadline rounds up: 2.0005 s gives 2001 ms. The wait is cut to the time left and never
      // below 0, so a step asking 50 ms with 20 ms left sleeps 20.
      const auto deadline = engine.runStartMs() + std::int64_t(std::ceil(*options.seconds * 1000));
      waitMs = std::min(waitMs, std::max<std::int64_t>(0, deadline - clock.nowMs()));
    }
    if (waitMs > 0) clock.sleepMs(waitMs);
  }
  // No stop was requested because the engine finished by itself, so the run ends now.
  if (endMs == engine.runStartMs()) endMs = clock.nowMs();
  for (const ScanMessage& message : engine.takeMessages()) out << message.text << '\n';
  printRun(engine, endMs, stoppedByUser, out);
  printRecording(options, engine.recorder(), out);

  const auto temp = scratchFolder / "temp.wav";
  const bool wanted = analysis.mapLog || analysis.image;
  // Without a captured stretch, the message depends on whether a capture ring existed. It is fatal
  // only when a map log or image was wanted.
  if (!engine.capturedStretch()) {
    const std::string why =
        engine.hasCaptureRing() ? "No sound was captured for analysis" : kNoCapture;
    if (wanted) throw FileFailure(kCommand, why);
    out << why << '\n';
    return;
  }
  if (auto failure = engine.writeCapture(temp)) throw FileFailure(temp, failure->text);
  out << "captured: " << temp.string() << " (" << fixedDecimals(engine.capturedMs() / 1000, 3)
      << " s" << (engine.timingIrregular() ? ", irregular column timing" : "") << ")\n";
  if (!wanted) return;
  // The copy analyses temp.wav from 0 to its end, so --begin and --end given for scan-input do not
  // cut the capture.
  AnalyzeOptions capture = analysis;
  capture.session.analysis.file = temp;
  capture.session.analysis.beginSeconds = 0;
  capture.session.analysis.endSeconds.reset();
  runAnalyzeCommand(capture, scratchFolder, startGui, out, err);
}

}  // namespace tolk
