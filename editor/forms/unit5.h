#pragma once

#include <QWidget>

#include "editor/forms/editor_context.h"
#include "editor/forms/ui_services.h"

class FrameStepper;
class PlotCanvas;
class QLabel;

// The window "Formant Plot": the current frame as a spectrum picture, with
// the imported spectrum under it when the frame is the one last imported.
// A click reads out frequency and level; buttons step through the frames.
// It follows the current frame, the document, the mixer, the import settings
// and the plots' file name.
class TForm5_Plots : public QWidget {
  Q_OBJECT

 public:
  TForm5_Plots(fseq::EditorContext& context, fseq::UiServices& ui, QWidget* parent = nullptr);

  // Draws the picture of the current frame.
  void repaintPlot();

  const QImage& plotImage() const;

 protected:
  // Every showing of the window draws the document as it is now.
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage drawPlot() const;

  fseq::EditorContext& context_;
  PlotCanvas* canvas_;
  FrameStepper* stepper_;
  QLabel* freqLabel_;
  QLabel* volLabel_;
  QLabel* levelLabel_;
  QLabel* fileNameLabel_;
};
