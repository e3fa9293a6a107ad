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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
