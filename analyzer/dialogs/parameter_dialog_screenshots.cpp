/*
 * Renders every parameter dialog template to a PNG in a folder, using the default settings, a
 * fixed 1000 by 700 window layout and a description of a 30 s stereo 16-bit 44100 Hz wave file. It
 * stops with 1 at the first folder or file it cannot write.
 */
#include "analyzer/dialogs/parameter_dialog_screenshots.h"

#include <QImage>
#include <QPixmap>

#include "analyzer/dialogs/parameter_dialogs.h"
#include "analyzer/display/window_geometry.h"

namespace tolk {

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 700;
constexpr std::uint32_t kRateHz = 44100;
constexpr std::uint32_t kSeconds = 30;

}  // namespace

int writeParameterDialogScreenshots(const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    err << "tolk: cannot create " << folder.string() << ": " << error.message() << "\n";
    return 1;
  }
  WaveFileInfo wave;
  wave.formatTag = kWaveFormatPcm;
  wave.channels = 2;
  wave.sampleRateHz = kRateHz;
  wave.bitsPerSample = 16;
  wave.sourceBits = 16;
  // 4 bytes per frame (two 16-bit channels) times 44100 frames per second times 30 s is 5,292,000
  // bytes.
  wave.dataBytes = kRateHz * 4 * kSeconds;
  const ImageLayout layout = layoutWindow(kClientWidth, kClientHeight).imageLayout();
  const AnalysisSettings settings = defaultSettings();
  for (const DialogTemplate dialog : kAllTemplates) {
    // Scan-input dialogs get only the layout. Every other dialog gets a context built from the
    // wave description.
    const DialogContext context =
        isScanInput(dialog) ? DialogContext{layout} : DialogContext::forWave(wave, layout);
    const auto window = makeParameterDialog(dialog, settings, context);
    // adjustSize sizes the unshown window to its layout, so grab captures it at its natural size.
    window->adjustSize();
    const auto file = folder / ("dialog" + std::to_string(int(dialog)) + ".png");
    // Files written before a failure are left in the folder.
    if (!window->grab().save(QString::fromStdString(file.string()), "PNG")) {
      err << "tolk: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace tolk
