#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "analyzer/dsp/column_pipeline.h"

namespace tolk {

// Computes the spectra of a run's columns ahead of the ordered rest of the
// chain, on a few helper threads: a column's spectrum needs only its own
// samples, while its averaging needs the column before. The caller takes the
// columns in order; while the column it asks for is not ready it computes
// the next one nobody has started, so with no helper (a one-core machine)
// this is the plain loop. At most a few
// dozen columns are held at once, whatever the length of the run.
class SpectraAhead {
 public:
  // The input of a column; called from several threads at once.
  using InputOf = std::function<ColumnInput(int column)>;

  // Gives nothing when the spectrum stage cannot be built.
  static std::unique_ptr<SpectraAhead> create(const ColumnSettings& settings, int columnCount,
                                              InputOf inputOf, int helpers);
  ~SpectraAhead();
  SpectraAhead(const SpectraAhead&) = delete;
  SpectraAhead& operator=(const SpectraAhead&) = delete;

  // The spectra of every channel of the column, valid until the next call.
  // Columns are asked for in order from 0; asking for one frees the one before.
  std::span<const ChannelSpectrum> get(int column);

  // The helpers this process's cores allow besides the calling thread.
  static int helpersForThisMachine();

 private:
  struct Slot {
    int column = -1;  // the column whose spectra the slot holds
    std::vector<ChannelSpectrum> spectra;
  };

  SpectraAhead(int columnCount, InputOf inputOf, std::vector<SpectrumStage> stages, int channels);
  void helperLoop(SpectrumStage& stage);
  void compute(SpectrumStage& stage, int column);

  const int columnCount_;
  const InputOf inputOf_;
  std::vector<SpectrumStage> stages_;  // the caller's first, then one per helper
  std::vector<Slot> slots_;

  std::mutex mutex_;
  std::condition_variable changed_;
  int next_ = 0;      // the first column nobody has started
  int released_ = 0;  // columns before it are no longer read
  int waiting_ = 0;   // helpers waiting for room
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace tolk
