/*
 * Runs one live capture. start opens the device, an optional capture ring and the column runner,
 * and returns either an engine or a message. step is then called again and again: it handles the
 * device's buffer messages, paces itself against the clock, reads the newest block, turns it into
 * a column for the sinks and drives the level trigger. Completed buffers feed the recorder and the
 * ring, and the engine holds the last completed buffer until frames no longer read it, then hands
 * it back. endRun stops the device, gives the recorder and the ring the partly filled buffer, and
 * closes everything; captureSpan and the methods after it read the ring.
 */
#include "analyzer/scan/scan_input_engine.h"

#include <algorithm>

#include "analyzer/base/rounding.h"
#include "analyzer/scan/frame_locator.h"
#include "analyzer/scan/scan_buffers.h"

namespace tolk {

namespace {

constexpr std::int64_t kPauseMs = 10;       // the engine's sleep when it has nothing to do
constexpr std::int64_t kDeviceWaitMs = 2;   // waiting for the device to write more
constexpr std::int64_t kScopeFrameMs = 20;  // scope views show at most one frame per 20 ms
constexpr double kScopeColumnMs = 10;       // the nominal spacing of the scope frames
constexpr long kFramesBeforeRemeasure = 100;
constexpr int kMostRepeatsInARow = 2;
constexpr std::int64_t kRestartAfterMs = 14400000;
constexpr long kTriggerWarmUpFrames = 10;  // scroll views trigger only after 10 frames
constexpr double kScopeCaptureMs = 10000;  // a scope run keeps its last 10 seconds
constexpr double kLongestRingSpanMs = 60000;

// A 24-bit format is read as Pcm24; any other is read as Pcm16.
SampleFormat sampleFormat(const SoundFormat& format) {
  return format.bitsPerSample == 24 ? SampleFormat::Pcm24 : SampleFormat::Pcm16;
}

std::string recordingLimitMessage() {
  return "Recording stopped: the wave file has reached its size limit of " +
         std::to_string(kRecordingLimitBytes) + " bytes";
}

}  // namespace

std::variant<std::unique_ptr<ScanInputEngine>, ScanMessage> ScanInputEngine::start(
    const ScanInputSettings& settings, SoundSystem& sounds, Clock& clock,
    std::vector<ColumnSink*> sinks, std::unique_ptr<Recorder> carried) {
  const bool scope = isScopeView(settings.view);
  ColumnSettings columns = settings.columns;
  // These are forced whatever the settings asked: SkipInvalid averaging for every view, and 10 ms
  // columns for scope views.
  columns.averagingRule = AveragingRule::SkipInvalid;
  if (scope) columns.msPerColumn = kScopeColumnMs;

  std::optional<CaptureRing> ring;
  // For example, 20 ms columns on 2000 display columns span 40000 ms, so a ring is made; 50 ms
  // columns span 100000 ms, so no ring is made and captureSpan returns nothing.
  if (scope || columns.msPerColumn * settings.displayColumns <= kLongestRingSpanMs) {
    auto made = CaptureRing::create(settings.format);
    if (!made.ok()) return ScanMessage{made.error().message};
    ring.emplace(std::move(made.value()));
  }
  auto runner = ColumnRunner::create(columns);
  if (!runner) return ScanMessage{"Improper Frequency Limits"};
  auto opened =
      sounds.openInput(settings.deviceIndex, settings.format, framesPerBuffer(settings.format));
  if (!opened.ok()) return ScanMessage{opened.error().text()};

  ScanInputSettings used = settings;
  used.columns = columns;
  // A carried recording goes on only in the format it was started in.
  if (!carried || carried->format() != settings.format || carried->mode() == RecordMode::Off) {
    carried = std::make_unique<Recorder>(settings.recordMode, settings.recordFile, settings.format,
                                         bytesPerBuffer(settings.format));
  }
  std::unique_ptr<ScanInputEngine> engine(
      new ScanInputEngine(used, clock, std::move(sinks), std::move(opened.value()), std::move(ring),
                          std::move(*runner), std::move(carried)));
  // All three times come from one clock read just before the device starts, so pacing, buffer
  // position and scope spacing count from the same moment.
  engine->runStartMs_ = engine->bufferStartMs_ = engine->lastFrameMs_ = clock.nowMs();
  const DeviceStatus started = engine->device_->start();
  if (!started.ok()) {
    // Marked finished, so the destructor does not run endRun on a device that never started.
    engine->finished_ = true;
    return ScanMessage{started.error().text()};
  }
  return engine;
}

// The trigger's hold counts from construction, so a carried segment still gets its 2000 ms. The
// first frame is awaited for the analysis window plus the 120 ms allowance; for example, a 100 ms
// window gives 220 ms.
ScanInputEngine::ScanInputEngine(const ScanInputSettings& settings, Clock& clock,
                                 std::vector<ColumnSink*> sinks,
                                 std::unique_ptr<InputDevice> device,
                                 std::optional<CaptureRing> ring, ColumnRunner runner,
                                 std::unique_ptr<Recorder> recorder)
    : settings_(settings),
      clock_(clock),
      sinks_(std::move(sinks)),
      device_(std::move(device)),
      ring_(std::move(ring)),
      runner_(std::move(runner)),
      recorder_(std::move(recorder)),
      trigger_(settings.triggerLevel, clock.nowMs()),
      columnTimes_(settings.displayColumns),
      block_(std::size_t(settings.columns.fftSize) * settings.format.bytesPerFrame()),
      gainAttenuationDb_(settings.gainAttenuationDb),
      msPerColumn_(settings.columns.msPerColumn),
      firstFrameDelayMs_(std::int64_t(settings.columns.windowMs) + kInputAllowanceMs) {
  messages_.reserve(8);
}

ScanInputEngine::~ScanInputEngine() {
  // A run still going is ended here, so the recording is finished and the device is closed.
  if (!finished_) endRun();
}

std::optional<ScanMessage> ScanInputEngine::save() {
  // A press the buttons could not have made is ignored without a message.
  if (!recorder_->saveEnabled()) return std::nullopt;
  if (auto error = recorder_->save(clock_.nowMs())) return ScanMessage{error->message};
  return std::nullopt;
}

void ScanInputEngine::stopSave() {
  if (recorder_->stopSaveEnabled()) recorder_->stopSave(clock_.nowMs());
}

std::vector<ScanMessage> ScanInputEngine::takeMessages() {
  std::vector<ScanMessage> taken;
  taken.swap(messages_);
  // The swap left messages_ with the empty vector's capacity, so it is reserved again.
  messages_.reserve(8);
  return taken;
}

void ScanInputEngine::note(std::optional<Error> error) {
  if (error) messages_.push_back({"Recording Wave File: " + error->message});
}

ScanStep ScanInputEngine::step() {
  if (finished_) return {ScanStep::Kind::Finished, 0};
  handleEvents();
  // A stop asked for by a device close or by the size limit is carried out only here, after the
  // events have been handled.
  if (stopRequested_) {
    endRun();
    return {ScanStep::Kind::Finished, 0};
  }
  std::int64_t now = clock_.nowMs();
  const std::int64_t elapsed = now - runStartMs_;
  // Until the window and allowance have passed no block can be read; the engine waits at most 10
  // ms at a time.
  if (elapsed >= 0 && elapsed < firstFrameDelayMs_)
    return {ScanStep::Kind::Waiting, std::min(kPauseMs, firstFrameDelayMs_ - elapsed)};
  if (elapsed > kRestartAfterMs) restartSuggested_ = true;

  // A buffer the frames have moved away from goes back to the device long
  // before the device needs it again.
  const CaptureBuffers& buffers = device_->buffers();
  // For example, with 4 s buffers, once the device is 2 s into the filling buffer the older one is
  // returned, whether or not a block still wanted it.
  if (buffers.framesWritten() - fillingStartFrame_ >= buffers.framesPerBuffer() / 2) handBackHeld();

  ScanStep result;
  bool paint = true;
  const bool scope = isScopeView(settings_.view);
  // On false, the pacer has already filled result (a repeat or a wait).
  if (scope ? !paceScope(now, result) : !paceScroll(now, result, paint)) return result;
  if (!readFrame(now)) return {ScanStep::Kind::Waiting, kDeviceWaitMs};

  const Column& column =
      runner_.run({block_.data(), sampleFormat(settings_.format), gainAttenuationDb_});
  // A mono column passes 0 for the right level, which frameLevelDb ignores for fewer than two
  // channels.
  const double right = column.channels.size() > 1 ? column.channels[1].totalLevelDb : 0;
  // framesShown_ picks the history slot; steps that analyse without painting do not advance it, so
  // they overwrite the same slot.
  runLevel_.add(framesShown_, frameLevelDb(int(column.channels.size()), settings_.channelSelect,
                                           column.channels[0].totalLevelDb, right));
  // Scroll views drive the trigger only after 10 shown frames; scope views drive it from the first
  // frame.
  if (recorder_->mode() == RecordMode::Trigger && (scope || framesShown_ > kTriggerWarmUpFrames)) {
    switch (trigger_.update(runLevel_.levelDb(), now, recorder_->segmentActive())) {
      case LevelTrigger::Action::Start:
        note(recorder_->save(now));
        break;
      case LevelTrigger::Action::Stop:
        recorder_->stopSave(now);
        break;
      case LevelTrigger::Action::None:
        break;
    }
  }
  ++loopCount_;
  // The engine is ahead of its pace: the column fed the averager and the trigger but is not
  // painted.
  if (!paint) return {ScanStep::Kind::Analysed, kPauseMs};
  showColumn(column, now);
  return {ScanStep::Kind::Shown, 0};
}

bool ScanInputEngine::paceScroll(std::int64_t now, ScanStep& result, bool& paint) {
  const double elapsed = double(now - runStartMs_);
  // For example, 2500 ms at 50 ms per column expects column 50.
  const long expected = roundToInt(elapsed / msPerColumn_);
  const double averagingMs = settings_.columns.averagingTimeMs;
  // After 100 loops the averager's weight becomes elapsed / (loops * averagingMs), capped at 1;
  // for example, 10000 ms, 200 loops and 100 ms give 0.5.
  if (loopCount_ > kFramesBeforeRemeasure && averagingMs > 0)
    runner_.averager().setWeight(std::min(1.0, elapsed / (double(loopCount_) * averagingMs)));
  // Behind means more than one column short; for example, 48 painted with 50 expected gives 49 <
  // 50.
  if (columnCount_ + 1 < expected) {
    // Behind: paint the previous column again, at most twice in a row; then
    // jump to the present, leaving the time between unpainted.
    if (repeatsInARow_ < kMostRepeatsInARow && framesShown_ > 0) {
      ++repeatsInARow_;
      showColumn(lastColumn_, now);
      result = {ScanStep::Kind::Repeated, 0};
      return false;
    }
    columnCount_ = expected;
  }
  repeatsInARow_ = 0;
  // Ahead: analyse (the average keeps its pace) but paint nothing.
  paint = expected >= columnCount_ - 1;
  return true;
}

bool ScanInputEngine::paceScope(std::int64_t& now, ScanStep& result) {
  if (framesShown_ > 0) {
    // For example, 5 ms after the last frame the engine waits 15 ms. A rest of 0 or less goes on,
    // and a rest above 99 ms, which needs the clock to have gone back, also goes on.
    const std::int64_t rest = kScopeFrameMs - (now - lastFrameMs_);
    if (rest >= 1 && rest <= 99) {
      result = {ScanStep::Kind::Waiting, rest};
      return false;
    }
  }
  const double averagingMs = settings_.columns.averagingTimeMs;
  if (framesShown_ > kFramesBeforeRemeasure && averagingMs > 0)
    runner_.averager().setWeight(std::min(1.0, double(now - lastFrameMs_) / averagingMs));
  return true;
}

bool ScanInputEngine::readFrame(std::int64_t now) {
  const CaptureBuffers& buffers = device_->buffers();
  const std::int64_t written = buffers.framesWritten() - fillingStartFrame_;
  const FrameLocation at = locateFrame(now - bufferStartMs_, written, buffers.framesPerBuffer(),
                                       settings_.columns.fftSize, settings_.format.sampleRateHz,
                                       heldBuffer_.has_value());
  if (at.kind != FrameLocation::Kind::Block) return false;
  // The buffers alternate: with no buffer completed, buffer 0 is filling; after one completed
  // buffer, buffer 1 fills and buffer 0 is the older one.
  const int filling = completedCount_ % 2;
  assembleFrame(at, buffers.buffer(1 - filling), buffers.buffer(filling), buffers.bytesPerFrame(),
                block_);
  // Once a block needs nothing of the older buffer, that buffer is returned, and later locateFrame
  // calls see no older buffer.
  if (at.olderCount == 0) handBackHeld();
  return true;
}

void ScanInputEngine::showColumn(const Column& column, std::int64_t now) {
  // A repeat passes lastColumn_ itself, so copying it onto itself is skipped.
  if (&column != &lastColumn_) lastColumn_ = column;
  // Each show, repeats included, gets the next index.
  lastColumn_.index = int(framesShown_);
  for (ColumnSink* sink : sinks_) sink->column(lastColumn_);
  ++framesShown_;
  lastFrameMs_ = lastShownMs_ = now;
  // Scope views keep no column count or column times.
  if (isScopeView(settings_.view)) return;
  ++columnCount_;
  columnTimes_.add(now);
  // Once the display has been painted twice over, the column time becomes
  // the one measured, so the time axis matches the real pace.
  if (framesShown_ == 2L * settings_.displayColumns) {
    if (const auto measured = columnTimes_.measuredMsPerColumn(); measured && *measured > 0) {
      msPerColumn_ = *measured;
      columnCount_ = roundToInt(double(now - runStartMs_) / msPerColumn_);
    }
  }
}

void ScanInputEngine::handleEvents() {
  for (DeviceEvent event; device_->poll(event);) {
    if (event.kind == DeviceEvent::Kind::BufferFull) {
      bufferFull(event.buffer);
    } else if (event.kind == DeviceEvent::Kind::DeviceClosed && !event.message.empty()) {
      messages_.push_back({event.message});
      stopRequested_ = true;
    }
  }
}

void ScanInputEngine::bufferFull(int index) {
  // The buffer completed before this one is surely not needed any more.
  handBackHeld();
  const std::span<const std::uint8_t> bytes = device_->buffers().buffer(index);
  // bufferStartMs_ still holds the completed buffer's start here; it is moved to the new buffer
  // below.
  note(recorder_->bufferCompleted(bytes, bufferStartMs_));
  // The limit stops the run once; the check on stopRequested_ keeps a second message from being
  // added.
  if (recorder_->limitReached() && !stopRequested_) {
    messages_.push_back({recordingLimitMessage()});
    stopRequested_ = true;
  }
  if (ring_) ring_->add(bytes);
  // The completed buffer is held as the older buffer until frames stop reading it.
  heldBuffer_ = index;
  ++completedCount_;
  // Advancing the start frame makes framesWritten minus it count frames into the new filling
  // buffer.
  fillingStartFrame_ += device_->buffers().framesPerBuffer();
  bufferStartMs_ = clock_.nowMs();
}

void ScanInputEngine::handBackHeld() {
  if (!heldBuffer_) return;
  device_->buffers().handBack(*heldBuffer_);
  heldBuffer_.reset();
}

void ScanInputEngine::endRun() {
  device_->stop();
  // Events are handled after the stop so that a last BufferFull is counted before the partial
  // buffer is measured.
  handleEvents();
  // What the device wrote of the buffer it was filling still counts: the
  // recording and the ring keep it up to the stop.
  const CaptureBuffers& buffers = device_->buffers();
  // The clamp keeps the count between 0 and one buffer, since the write count can pass the buffer
  // while its message is still on its way.
  const std::int64_t filledFrames = std::clamp<std::int64_t>(
      buffers.framesWritten() - fillingStartFrame_, 0, buffers.framesPerBuffer());
  const auto filled = buffers.buffer(completedCount_ % 2)
                          .first(std::size_t(filledFrames) * buffers.bytesPerFrame());
  // When keepRecording_ is set, runPaused keeps the file open for the next run; otherwise runEnded
  // finishes it.
  note(keepRecording_ ? recorder_->runPaused(filled, bufferStartMs_)
                      : recorder_->runEnded(filled, bufferStartMs_));
  if (ring_) {
    ring_->add(filled);
    ring_->close();
  }
  device_->close();
  // Events left after the close are drained and dropped.
  for (DeviceEvent event; device_->poll(event);) {
  }
  finished_ = true;
}

std::optional<CaptureSpan> ScanInputEngine::captureSpan() const {
  if (!ring_ || framesShown_ == 0) return std::nullopt;
  const double elapsed = double(lastShownMs_ - runStartMs_);
  CaptureSpan span;
  if (isScopeView(settings_.view)) {
    span.endMs = elapsed;
    // A scope span is the last 10 s up to the last shown frame, starting no earlier than 0.
    span.startMs = std::max(0.0, elapsed - kScopeCaptureMs);
    return span;
  }
  // A scroll span ends one allowance before the last shown column, because columns are read that
  // far behind the clock. For example, 800 display columns at 50 ms span 40000 ms.
  span.endMs = elapsed - double(kInputAllowanceMs);
  const double measured = columnTimes_.measuredMsPerColumn().value_or(msPerColumn_);
  // Until the display has been filled once, the span starts at the run's start.
  span.startMs = framesShown_ > settings_.displayColumns
                     ? span.endMs - settings_.displayColumns * measured
                     : 0;
  return span;
}

std::optional<CaptureRing::Stretch> ScanInputEngine::capturedStretch() const {
  const auto span = captureSpan();
  if (!span) return std::nullopt;
  const CaptureRing::Stretch stretch = ring_->stretchFor(*span);
  // An empty or negative stretch counts as nothing captured.
  if (stretch.length <= 0) return std::nullopt;
  return stretch;
}

std::optional<ScanMessage> ScanInputEngine::writeCapture(
    const std::filesystem::path& target) const {
  const auto stretch = capturedStretch();
  if (!stretch) return ScanMessage{"No sound was captured for analysis"};
  if (auto error = ring_->writeWave(target, *stretch)) return ScanMessage{error->message};
  return std::nullopt;
}

double ScanInputEngine::capturedMs() const {
  const auto stretch = capturedStretch();
  if (!stretch) return 0;
  // The stretch length is in bytes; for example, 96000 bytes at 48000 Hz with 2 bytes per frame is
  // 1000 ms.
  return double(stretch->length) * 1000 /
         (double(settings_.format.sampleRateHz) * double(settings_.format.bytesPerFrame()));
}

bool ScanInputEngine::timingIrregular() const {
  // The run length passed is measured up to the last shown column, not up to now.
  return columnTimes_.irregular(lastShownMs_ - runStartMs_);
}

}  // namespace tolk
