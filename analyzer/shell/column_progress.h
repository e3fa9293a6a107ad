#pragma once

#include <functional>

#include "analyzer/analysis/column_runner.h"

namespace tolk {

// Tells the window after every fourth column of a run (column 4, 8, ...)
// that a strip of the image is ready to be shown.
class ColumnProgress : public ColumnSink {
 public:
  static constexpr int kStripColumns = 4;

  explicit ColumnProgress(std::function<void(int column)> stripDone)
      : stripDone_(std::move(stripDone)) {}

  void column(const Column& column) override {
    if (column.index > 0 && column.index % kStripColumns == 0) stripDone_(column.index);
  }
  bool readsRows() const override { return false; }

 private:
  std::function<void(int)> stripDone_;
};

}  // namespace tolk
