#include "analyzer/analysis/spectra_ahead.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace tolk {

namespace {

// Enough for the helpers to run ahead of the caller's uneven pace.
constexpr int kSlots = 32;
// The work of a column is small; more helpers than this only contend.
constexpr int kMostHelpers = 3;

}  // namespace

std::unique_ptr<SpectraAhead> SpectraAhead::create(const ColumnSettings& settings, int columnCount,
                                                   InputOf inputOf, int helpers) {
  std::vector<SpectrumStage> stages;
  for (int i = 0; i <= std::clamp(helpers, 0, kMostHelpers); ++i) {
    auto stage = SpectrumStage::create(settings);
    if (!stage) return nullptr;
    stages.push_back(std::move(*stage));
  }
  return std::unique_ptr<SpectraAhead>(
      new SpectraAhead(columnCount, std::move(inputOf), std::move(stages), settings.channels));
}

int SpectraAhead::helpersForThisMachine() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 0;
  return std::clamp(CPU_COUNT(&cores) - 1, 0, kMostHelpers);
}

SpectraAhead::SpectraAhead(int columnCount, InputOf inputOf, std::vector<SpectrumStage> stages,
                           int channels)
    : columnCount_(columnCount), inputOf_(std::move(inputOf)), stages_(std::move(stages)) {
  slots_.resize(std::size_t(std::clamp(columnCount, 1, kSlots)));
  for (Slot& slot : slots_) slot.spectra.assign(channels, stages_.front().emptySpectrum());
  const bool worthHelping = columnCount > 1;
  for (std::size_t i = 1; worthHelping && i < stages_.size(); ++i) {
    try {
      helpers_.emplace_back([this, i] { helperLoop(stages_[i]); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer helpers, the same results
    }
  }
}

SpectraAhead::~SpectraAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void SpectraAhead::compute(SpectrumStage& stage, int column) {
  const ColumnInput input = inputOf_(column);
  Slot& slot = slots_[std::size_t(column) % slots_.size()];
  for (std::size_t channel = 0; channel < slot.spectra.size(); ++channel) {
    stage.compute(input, int(channel), slot.spectra[channel]);
  }
}

void SpectraAhead::helperLoop(SpectrumStage& stage) {
  const int slotCount = int(slots_.size());
  for (;;) {
    int column = 0;
    {
      std::unique_lock lock(mutex_);
      const auto roomWithin = [&](int ahead) {
        return stopping_ || next_ >= columnCount_ || next_ < released_ + ahead;
      };
      // A helper that has run the whole way ahead waits until the caller has
      // taken half of the columns held, not just one: waking for every column
      // would cost two context switches a column, more than the column's work.
      if (!roomWithin(slotCount)) {
        ++waiting_;
        changed_.wait(lock, [&] { return roomWithin(slotCount / 2); });
        --waiting_;
      }
      if (stopping_ || next_ >= columnCount_) return;
      column = next_++;
    }
    // The slot is this thread's alone until it is marked below.
    compute(stage, column);
    {
      const std::lock_guard lock(mutex_);
      slots_[std::size_t(column) % slots_.size()].column = column;
    }
    changed_.notify_all();
  }
}

std::span<const ChannelSpectrum> SpectraAhead::get(int column) {
  Slot& slot = slots_[std::size_t(column) % slots_.size()];
  std::unique_lock lock(mutex_);
  released_ = column;
  if (waiting_ > 0 && next_ < released_ + int(slots_.size()) / 2) changed_.notify_all();
  const int slotCount = int(slots_.size());
  for (;;) {
    if (slot.column == column) return slot.spectra;
    // Rather than sleep while a helper finishes the column, compute the
    // next one nobody has started, as long as it has a free slot: the work
    // has to be done anyway, and a sleep and a wake cost more than a column.
    if (next_ < columnCount_ && next_ < released_ + slotCount) {
      const int taken = next_++;
      lock.unlock();
      compute(stages_.front(), taken);
      lock.lock();
      slots_[std::size_t(taken) % slots_.size()].column = taken;
      continue;
    }
    changed_.wait(lock);
  }
}

}  // namespace tolk
