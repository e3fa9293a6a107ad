#pragma once

#include <QWidget>
#include <functional>

namespace tolk {

// The client area of the main window below its menu: the image, the
// readouts and the child controls. It leaves painting, pointer moves and
// size changes to the window that owns it.
class ImageArea : public QWidget {
 public:
  struct Handlers {
    std::function<void(QPainter&, const QRect&)> paint;
    std::function<void(QMouseEvent&)> mouseMove;
    std::function<void()> resized;
    std::function<void(QMouseEvent&)> mousePress;
  };

  explicit ImageArea(QWidget* parent = nullptr);
  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Handlers handlers_;
};

}  // namespace tolk
