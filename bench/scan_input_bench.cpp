// What leaving Scan Input running costs: one minute of simulated input at
// 48000 Hz mono through the engine on a manual clock, FFT 4096 with 10 ms
// columns, Scroll 2 in an 800 x 600 window with the columns drawn into the
// live image; then Scope 2 at 50 frames a second with each frame drawn into
// the spectrum plot. Prints the CPU seconds the
// engine's steps took (the simulated device's own work is not counted) and
// the whole process's CPU time, against a budget of 3 s per minute.
#include <time.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analyzer/devices/simulated_sound_system.h"
#include "analyzer/display/color_scale.h"
#include "analyzer/display/scrolling_image.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/scan/scan_input_engine.h"
#include "analyzer/scope/scope_plot.h"
#include "analyzer/text/number_text.h"

namespace {

constexpr double kBudgetSeconds = 3;
constexpr std::int64_t kRunMs = 60000;

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A second of speech-like sound (harmonics of 150 Hz and noise), repeated.
tolk::SimulatedInput speechLike() {
  static const std::vector<double> second = [] {
    std::vector<double> samples(48000);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      double v = double(int(noise >> 20) - 2048) / 32768;
      for (int h = 1; h <= 8; ++h) v += 0.06 / h * std::sin(2 * M_PI * 150 * h * double(i) / 48000);
      samples[i] = v;
    }
    return samples;
  }();
  tolk::SimulatedInput input;
  input.signal = [](int, std::int64_t frame, std::uint32_t) {
    return second[std::size_t(frame % 48000)];
  };
  return input;
}

bool measure(const char* name, tolk::ScanView view, const tolk::WindowGeometry& geometry) {
  using namespace tolk;
  ManualClock clock;
  SimulatedSoundSystem sounds(clock, speechLike());
  ScanInputRequest request;
  request.format = {48000, 1, 16};
  request.view = view;
  request.fftSize = 4096;
  request.freqResolutionHz = 48000.0f / 4096;
  // 10 ms columns: the display width is 10 ms times the visible columns.
  const ImageLayout layout = geometry.imageLayout();
  request.displayWidthSeconds = visibleColumns(layout, false) / 100.0;
  request.averagingTimeMs = isScopeView(view) ? 200 : 0;
  request.highBandLimitHz = 6000;
  const auto settings = planScanInput(request, layout);
  if (!settings.ok()) {
    std::printf("%s: %s\n", name, settings.error().message.c_str());
    return false;
  }
  const DisplayPalette palette(cbColorScale());
  ScrollingImage image(layout, DisplayMode::Scroll2, settings.value().displayColumns, {0}, 0, 90,
                       palette);
  ScopeView scopeView;
  scopeView.style = ScopeStyle::Bars;
  scopeView.limits.highBandLimit = request.highBandLimitHz;
  scopeView.grid = true;
  ScopePlot plot(geometry, scopeView, cbColorScale());
  std::vector<ColumnSink*> sinks;
  sinks.push_back(isScopeView(view) ? static_cast<ColumnSink*>(&plot) : &image);
  auto started = ScanInputEngine::start(settings.value(), sounds, clock, sinks);
  if (auto* failure = std::get_if<ScanMessage>(&started)) {
    std::printf("%s: %s\n", name, failure->text.c_str());
    return false;
  }
  ScanInputEngine& engine = *std::get<0>(started);
  double stepSeconds = 0;
  const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  while (clock.nowMs() - engine.runStartMs() < kRunMs) {
    const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const ScanStep step = engine.step();
    stepSeconds += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    clock.advanceMs(step.waitMs);
  }
  const double processSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
  const bool ok = stepSeconds <= kBudgetSeconds;
  std::printf(
      "%s: %ld frames shown, %ld analysed in one simulated minute: engine %s s CPU (with the "
      "simulated device %s s), budget %s s: %s\n",
      name, engine.framesShown(), engine.framesAnalysed(), fixedDecimals(stepSeconds, 3).c_str(),
      fixedDecimals(processSeconds, 3).c_str(), fixedDecimals(kBudgetSeconds, 1).c_str(),
      ok ? "ok" : "ABOVE BUDGET");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The plot's labels need the fonts of a GUI application; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const tolk::WindowGeometry geometry = tolk::layoutWindow(800, 600);
  bool ok =
      measure("Scroll 2, 800x600, FFT 4096, 10 ms columns", tolk::ScanView::Scroll2, geometry);
  ok = measure("Scope 2, FFT 4096, 50 frames a second, drawn with grid", tolk::ScanView::Scope2,
               geometry) &&
       ok;
  return ok ? 0 : 1;
}
