#pragma once

#include "analyzer/dsp/rounded_log_table.h"

namespace tolk {

// 10 log10(power) rounded half away from zero, for the many values of a map
// log, from a table rather than a logarithm per value. A power that is not
// above 0 gives 0.
class WholeDecibels {
 public:
  int level(double power) const { return power > 0 ? table_.level(power) : 0; }

 private:
  RoundedLogTable table_{10.0, -400, 400};
};

}  // namespace tolk
