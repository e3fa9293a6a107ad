/*
 * Carries out the analyze command. It opens an analysis session for the file, prints what the
 * analysis settled on, then runs the session once through the column sinks for the map log and the
 * image. After that it saves the image and writes any slice logs from the same session. The map
 * log writer and the image receive the columns the session makes. When timings are asked for, the
 * image is wrapped in a TimedSink so its drawing counts toward ImagePixels. Each failure becomes a
 * FileFailure naming the file it concerns.
 */
#include "analyzer/app/analyze_command.h"

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/display/display_palette.h"
#include "analyzer/display/time_frequency_image.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// An error from a writer becomes a FileFailure carrying the path, so the message names the file;
// with no error nothing happens.
void check(const std::optional<Error>& error, const std::filesystem::path& file) {
  if (error) throw FileFailure(file, error->message);
}

// Unwraps a Result, throwing FileFailure with the path when it failed; the value is moved out
// rather than copied.
template <class T>
T checked(Result<T> result, const std::filesystem::path& file) {
  if (!result.ok()) throw FileFailure(file, result.error().message);
  return std::move(result.value());
}

// Passes the columns on to a sink and adds the time it takes to a stage.
class TimedSink : public ColumnSink {
 public:
  TimedSink(ColumnSink& sink, StageTimes& times, Stage stage)
      : sink_(sink), times_(times), stage_(stage) {}
  // The timer lives only for the forwarded call, so the stage is charged just the time the wrapped
  // sink spends on this column.
  void column(const Column& column) override {
    const StageTimer timer(&times_, stage_);
    sink_.column(column);
  }
  // Both queries are forwarded so that wrapping a sink leaves unchanged what the session works out
  // for it.
  bool readsRows() const override { return sink_.readsRows(); }
  bool readsBinPowerDensities() const override { return sink_.readsBinPowerDensities(); }

 private:
  ColumnSink& sink_;
  StageTimes& times_;
  Stage stage_;
};

double seconds(std::chrono::nanoseconds time) {
  return std::chrono::duration<double>(time).count();
}

// timeval keeps whole seconds and microseconds apart: 2 s and 500000 µs give 2.5.
double seconds(const timeval& time) {
  return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// One line per stage, then the whole run and the process's processor time.
void printTimings(const StageTimes& times, std::chrono::nanoseconds wall, std::ostream& err) {
  // Every stage gets a line, even one that took no time, so the lines are the same on every run.
  for (int i = 0; i < kStageCount; ++i) {
    const auto stage = Stage(i);
    err << "timings: " << StageTimes::name(stage) << ' '
        << fixedDecimals(seconds(times.total(stage)), 3) << " s\n";
  }
  // getrusage gives the processor time of the whole process so far.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  err << "timings: wall " << fixedDecimals(seconds(wall), 3) << " s, user "
      << fixedDecimals(seconds(usage.ru_utime), 3) << " s, system "
      << fixedDecimals(seconds(usage.ru_stime), 3) << " s\n";
}

void printAnalysis(const FileAnalysis& a, std::ostream& out) {
  out << "analysed: " << a.rate.sampleRateHz << " Hz x " << a.rate.multiplier << ", "
      << a.grid.columnCount << " columns of " << fixedDecimals(a.grid.msPerColumn, 2) << " ms, "
      << a.grid.rowCount << " rows, FFT " << a.resolution.fftSize << ", resolution "
      << fixedDecimals(a.resolution.freqResolutionHz, 1) << " Hz (" << a.resolution.resolutionTenths
      << " tenths), band " << a.lowBandLimit * a.rate.multiplier << " to "
      << a.highBandLimit * a.rate.multiplier << " Hz\n";
}

}  // namespace

void runAnalyzeCommand(const AnalyzeOptions& options, const std::filesystem::path& scratchFolder,
                       const GuiStarter& startGui, std::ostream& out, std::ostream& err) {
  // Taken before the session opens, so the wall figure covers reading as well as drawing and
  // saving.
  const auto started = std::chrono::steady_clock::now();
  StageTimes stageTimes;
  // Null when timings are off; StageTimer is given this pointer too, so one code path serves both
  // cases.
  StageTimes* times = options.timings ? &stageTimes : nullptr;
  SessionRequest request = options.session;
  // The request is a copy, so the scratch folder and timing pointer set here leave the caller's
  // options untouched.
  request.analysis.scratchFolder = scratchFolder;
  request.stageTimes = times;
  const auto& file = request.analysis.file;
  // Opening inside a lambda ends the Reading timer as soon as open returns and still lets the
  // session be const.
  const AnalysisSession session = [&] {
    const StageTimer reading(times, Stage::Reading);
    return checked(AnalysisSession::open(request), file);
  }();
  const FileAnalysis& a = session.analysis();
  if (a.rate.ultrasound()) out << analysis_messages::kUltrasoundWarning << '\n';
  printAnalysis(a, out);

  std::unique_ptr<MapLogWriter> mapLog;
  if (options.mapLog) {
    mapLog = std::make_unique<MapLogWriter>(
        checked(session.openMapLog(*options.mapLog), *options.mapLog));
  }
  const ColorScale colors = loadPalette(options.palette, cbColorScale());
  const DisplayPalette palette(colors);
  std::unique_ptr<TimeFrequencyImage> image;
  if (options.image) {
    image = std::make_unique<TimeFrequencyImage>(a, palette, ImagePlacement::Entire);
  }

  // The wrappers are owned here and must outlive session.run, because sinks holds bare pointers to
  // them.
  std::vector<std::unique_ptr<TimedSink>> timedSinks;
  std::vector<ColumnSink*> sinks;
  // Without timings the sink goes in directly; with them it goes through a TimedSink charged to
  // the given stage.
  const auto addSink = [&](ColumnSink& sink, Stage stage) {
    if (!times) return sinks.push_back(&sink);
    timedSinks.push_back(std::make_unique<TimedSink>(sink, stageTimes, stage));
    sinks.push_back(timedSinks.back().get());
  };
  if (mapLog) sinks.push_back(mapLog.get());  // times its text and writes itself
  if (image) addSink(*image, Stage::ImagePixels);
  // With no sink the session is never run; the summary printed above and the slice logs below
  // still come from the opened session.
  if (!sinks.empty()) checked(session.run(sinks), file);
  if (mapLog) {
    // finish is called only after the run, once every column has reached the writer.
    check(mapLog->finish(), *options.mapLog);
    out << "map log: " << options.mapLog->string() << " (" << a.grid.columnCount << " rows)\n";
  }
  if (image) {
    // The GUI application starts only here, just before saveAnalysisImage, when an image is to be
    // written.
    startGui();
    // The image was drawn as it is saved; it is handed on without a copy.
    QImage source = image->takeImage();
    // The target width when one was set, else the drawn width; read before source is moved away.
    const int width =
        options.imageSettings.targetWidth > 0 ? options.imageSettings.targetWidth : source.width();
    ImageExportSettings imageSettings = options.imageSettings;
    imageSettings.stageTimes = times;
    check(
        saveAnalysisImage(*options.image, std::move(source), session.axes(), colors, imageSettings),
        *options.image);
    out << "image: " << options.image->string() << " (" << width << " pixels wide)\n";
  }
  // Each slice log is written from the session after the run, in the order the options gave them.
  for (const SliceRequest& slice : options.sliceLogs) {
    const SliceLogSummary written =
        checked(session.writeSliceLog(slice.file, slice.endMs), slice.file);
    out << "slice log: " << slice.file.string() << " (" << written.columns << " columns before "
        << written.eventTimeMs << " ms)\n";
  }
  if (times) printTimings(stageTimes, std::chrono::steady_clock::now() - started, err);
}

}  // namespace tolk
