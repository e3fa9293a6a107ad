#include "analyzer/app/analyze_command.h"

#include <memory>
#include <vector>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/display/display_palette.h"
#include "analyzer/display/time_frequency_image.h"
#include "analyzer/export/image_composition.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

void check(const std::optional<Error>& error, const std::filesystem::path& file) {
  if (error) throw FileFailure(file, error->message);
}

template <class T>
T checked(Result<T> result, const std::filesystem::path& file) {
  if (!result.ok()) throw FileFailure(file, result.error().message);
  return std::move(result.value());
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
                       const GuiStarter& startGui, std::ostream& out) {
  SessionRequest request = options.session;
  request.analysis.scratchFolder = scratchFolder;
  const auto& file = request.analysis.file;
  const AnalysisSession session = checked(AnalysisSession::open(request), file);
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
  if (options.image) image = std::make_unique<TimeFrequencyImage>(a, palette);

  std::vector<ColumnSink*> sinks;
  if (mapLog) sinks.push_back(mapLog.get());
  if (image) sinks.push_back(image.get());
  if (!sinks.empty()) checked(session.run(sinks), file);
  if (mapLog) {
    check(mapLog->finish(), *options.mapLog);
    out << "map log: " << options.mapLog->string() << " (" << a.grid.columnCount << " rows)\n";
  }
  if (image) {
    startGui();
    const QImage source = composeEntireImage(*image, a);
    check(saveAnalysisImage(*options.image, source, session.axes(), colors, options.imageSettings),
          *options.image);
    const int width =
        options.imageSettings.targetWidth > 0 ? options.imageSettings.targetWidth : source.width();
    out << "image: " << options.image->string() << " (" << width << " pixels wide)\n";
  }
  for (const SliceRequest& slice : options.sliceLogs) {
    const SliceLogSummary written =
        checked(session.writeSliceLog(slice.file, slice.endMs), slice.file);
    out << "slice log: " << slice.file.string() << " (" << written.columns << " columns before "
        << written.eventTimeMs << " ms)\n";
  }
}

}  // namespace tolk
