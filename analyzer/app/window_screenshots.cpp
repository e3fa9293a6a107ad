/*
 * Writes PNG pictures of the main window and its dialogs for a screenshot run. Writing stops at
 * the first picture that fails, so later files are then missing.
 */
#include "analyzer/app/window_screenshots.h"

#include <QPixmap>

#include "analyzer/dialogs/frequency_markers_dialog.h"
#include "analyzer/dialogs/parameter_dialog_screenshots.h"
#include "analyzer/shell/main_window.h"

namespace tolk {

namespace {

bool save(QWidget& widget, const std::filesystem::path& file, std::ostream& err) {
  // grab renders the widget as it currently stands into a pixmap.
  if (widget.grab().save(QString::fromStdString(file.string()), "PNG")) return true;
  err << "tolk: cannot write " << file.string() << "\n";
  return false;
}

}  // namespace

int writeWindowScreenshots(MainWindow& window, const std::filesystem::path& folder,
                           std::ostream& err) {
  if (writeParameterDialogScreenshots(folder, err) != 0) return 1;
  if (!save(window, folder / "main.png", err)) return 1;
  const AnalysisSettings& s = window.settings();
  // Parented to the window and sized to its contents, so the picture shows the dialog at its
  // natural size.
  FrequencyMarkersDialog markers({s.marker1Freq, s.marker2Freq}, &window);
  markers.adjustSize();
  return save(markers, folder / "dialog146.png", err) ? 0 : 1;
}

}  // namespace tolk
