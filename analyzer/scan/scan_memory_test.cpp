// A long run allocates nothing once it has started: the buffers, the ring
// and the per-run arrays are allocated at the start only. Half an hour of
// simulated input on a manual clock, with a recording running throughout,
// counting every allocation the engine's steps make after the first minute.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "analyzer/devices/simulated_sound_system.h"
#include "analyzer/scan/scan_input_engine.h"
#include "test_support/temp_dir.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every allocation of this test program goes through malloc and free, counted
// while `counting` is set.
void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace tolk {
namespace {

// What a window's image sink does: reads the rows of every column.
class RowReader : public ColumnSink {
 public:
  void column(const Column& column) override { sum += column.channels[0].rowLevels[10]; }
  long sum = 0;
};

TEST(ScanMemoryTest, HalfAnHourOfInputAllocatesNothingAfterTheStart) {
  test_support::TempDir dir;
  ManualClock clock;
  // A sawtooth: cheap to make, so the half hour runs in seconds.
  SimulatedInput saw;
  saw.signal = [](int, std::int64_t frame, std::uint32_t) { return double(frame % 91) / 400; };
  SimulatedSoundSystem sounds(clock, saw);
  ScanInputSettings s;
  s.format = {8000, 1, 16};
  s.view = ScanView::Scroll2;
  s.columns.fftSize = 512;
  s.columns.sampleRateHz = 8000;
  s.columns.windowMs = 64;
  s.columns.msPerColumn = 250;
  s.columns.averagingTimeMs = 1000;
  s.columns.rows.rowCount = 200;
  s.columns.rows.highHz = 4000;
  s.displayColumns = 200;  // a 50-second display: the ring is kept
  s.recordMode = RecordMode::On;
  s.recordFile = dir / "long.wav";
  RowReader image;
  auto started = ScanInputEngine::start(s, sounds, clock, {&image});
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ScanInputEngine>>(started));
  ScanInputEngine& engine = *std::get<0>(started);
  ASSERT_FALSE(engine.save());

  long steps = 0;
  const auto runUntil = [&](std::int64_t ms, bool count) {
    while (clock.nowMs() - engine.runStartMs() < ms) {
      counting = count;
      const ScanStep step = engine.step();
      counting = false;
      ++steps;
      clock.advanceMs(step.waitMs);
    }
  };
  runUntil(60000, false);
  const long shownAfterWarmUp = engine.framesShown();
  runUntil(30 * 60000, true);
  EXPECT_EQ(allocations.load(), 0) << "over " << steps << " steps";
  EXPECT_NEAR(double(engine.framesShown() - shownAfterWarmUp), 29 * 240, 5);
  EXPECT_EQ(engine.recorder().bytesWritten(), std::uint64_t(1796 * 16000))
      << "every completed buffer recorded";
  engine.requestStop();
  engine.step();
  // And the part of the last buffer up to the stop (a step after 30 minutes).
  EXPECT_NEAR(double(engine.recorder().bytesWritten()), 1800 * 16000, 160);
}

}  // namespace
}  // namespace tolk
