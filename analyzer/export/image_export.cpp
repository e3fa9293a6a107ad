/*
 * Picks the output format from a file extension and saves an analysis image: it scales the source
 * to the target width with the height in proportion, draws axes at that scale, then writes BMP or
 * JPEG. Composition and writing are timed as separate stages when settings give a StageTimes.
 */
#include "analyzer/export/image_export.h"

#include <algorithm>
#include <cctype>

#include "analyzer/base/rounding.h"
#include "analyzer/export/bmp_writer.h"
#include "analyzer/export/image_composition.h"

namespace tolk {

std::optional<ImageFormat> imageFormatFor(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".bmp") return ImageFormat::Bmp;
  if (extension == ".jpg" || extension == ".jpeg") return ImageFormat::Jpeg;
  return std::nullopt;
}

std::optional<Error> saveAnalysisImage(const std::filesystem::path& file, QImage source,
                                       const AxesContext& axes, const ColorScale& colors,
                                       const ImageExportSettings& settings) {
  const int width = settings.targetWidth > 0 ? settings.targetWidth : source.width();
  const double scale = double(width) / source.width();
  // Example: a 1000 by 520 source at width 1500 gives scale 1.5 and height 780; at least 1 row
  // remains.
  const int height = std::max(1, roundToInt(source.height() * scale));
  QImage target;
  {
    const StageTimer timer(settings.stageTimes, Stage::Composition);
    // Resampling to the same size gives the same pixels.
    const bool kept = width == source.width() && height == source.height() &&
                      source.format() == QImage::Format_RGB32;
    // Read before the move, which can leave source empty.
    const int sourceWidth = source.width();
    target = kept ? std::move(source) : resampleBilinear(source, width, height);
    // A null result from resampling is reported as lack of memory.
    if (target.isNull()) return Error{"Not Enough Memory To Save Image", ErrorKind::NoMemory};
    AxesContext context = axes;
    // Axes are laid out for the source width and scaled by scale to the target.
    context.imageWidth = sourceWidth;
    drawAxes(target, context, colors, scale, settings.labelFont);
  }
  // This timer lasts to the return, so it covers encoding and writing.
  const StageTimer timer(settings.stageTimes, Stage::Writing);
  if (settings.format == ImageFormat::Bmp) return writeBmp(file, target);
  return writeJpeg(file, target, settings.jpegQuality, settings.density);
}

}  // namespace tolk
