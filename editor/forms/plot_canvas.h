#pragma once

#include <QImage>
#include <QWidget>

// Shows a plot's finished image at its own size at the widget's top left.
// Mouse events go on to the window, in the window's pixels.
class PlotCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PlotCanvas(QSize size, QWidget* parent = nullptr);

  void setImage(QImage image);
  const QImage& image() const { return image_; }

  // A vertical line drawn over the image at x from row top to row bottom,
  // kept apart from the image; x −1 takes it away.
  void setMarker(int x, int top, int bottom);
  int markerX() const { return markerX_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  int markerX_ = -1;
  int markerTop_ = 0;
  int markerBottom_ = 0;
};
