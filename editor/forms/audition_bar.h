#pragma once

#include <QWidget>
#include <functional>
#include <utility>

class QCheckBox;
class QPushButton;

namespace fseq {

class AuditionController;

// The play controls a window shows: "Play", "Stop", "Loop" and "Follow" (the
// frame selector follows the play). The window says which frames Play plays:
// the first and last frame, last 0 for "to the end".
class AuditionBar : public QWidget {
  Q_OBJECT

 public:
  using PlayRange = std::function<std::pair<int, int>()>;

  AuditionBar(AuditionController& controller, PlayRange range, QWidget* parent = nullptr);

 private:
  void showState();

  AuditionController& controller_;
  QPushButton* play_;
  QPushButton* stop_;
  QCheckBox* loop_;
  QCheckBox* follow_;
};

}  // namespace fseq
