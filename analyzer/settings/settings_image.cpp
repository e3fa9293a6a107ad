/*
 * Converts between AnalysisSettings and the fixed 17476-byte little-endian image of the settings
 * file. encodeSettingsImage writes each field at its offset into a zero-filled ImageWriter buffer
 * without checking it, so gaps and text tails stay zero. decodeSettingsImage copies the caller's
 * base and reads each field through ImageReader. Any value outside its allowed choices or range is
 * replaced by the same field of defaultSettings(), so one damaged field never discards the rest.
 */
#include "analyzer/settings/settings_image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace tolk {

namespace {

// Each folder field is 260 bytes including its NUL, so at most 259 characters are kept.
constexpr std::size_t kFolderBytes = 260;
constexpr std::size_t kDateBytes = 32;
// The three folder fields lie back to back at 0, 260 and 520. The window rectangle follows at 780
// as four ints ending at 796.
constexpr std::size_t kWaveFolderOffset = 0;
constexpr std::size_t kImageFolderOffset = 260;
constexpr std::size_t kDataLogFolderOffset = 520;
constexpr std::size_t kWindowOffset = 780;
// The offsets leave 8192 bytes per table, room for 2048 four-byte points; the stereo table ends at
// 17340, where the palette starts.
constexpr std::size_t kMonoResponseOffset = 956;
constexpr std::size_t kStereoResponseOffset = 9148;
// The palette spans 72 bytes before the two 32-byte dates, and 17444 + 32 ends the image at 17476.
constexpr std::size_t kUserPaletteOffset = 17340;
constexpr std::size_t kSplDateOffset = 17412;
constexpr std::size_t kResponseDateOffset = 17444;

constexpr int kLowestLevel = -60;  // the level scroll bars run over -60 ... 120
constexpr int kHighestLevel = 120;
constexpr int kMaxGainDb = 30;  // the gain scroll bar runs over 0 ... 60, gain = position - 30
// The upper bound for both averaging times; negative times are rejected as well.
constexpr int kMaxAveragingMs = 600000;
constexpr int kMaxMultiplier = 32;

// Offsets of the int32 and float32 fields.
enum Field : std::size_t {
  kControlsMode = 796,
  kRunMode = 800,
  kSampleRateChoice = 804,
  kSampleBits = 808,
  kAveragingMode = 812,
  kDisplayWidthUnit = 816,
  kReserved820 = 820,
  kPalette = 824,
  kDisplayMode = 828,
  kFreqScale = 832,
  kChannelSelect = 836,
  kChannelCount = 840,
  kPlotType = 844,
  kRecordMode = 848,
  kGain = 852,
  kLevelMax = 856,
  kLevelMin = 860,
  kScopeLevelMax = 864,
  kScopeLevelMin = 868,
  // Offset 872, between the scope minimum and this field, is never written and keeps the buffer's
  // zero.
  kAnalysisLow = 876,
  kAnalysisHigh = 880,
  kMultiplier = 884,
  kConversion = 888,
  kScanActive = 892,
  kAveragingTime = 896,
  kScopeAveragingTime = 900,
  kMarker1 = 904,
  kMarker2 = 908,
  kAnalysisFftSize = 912,
  kAnalysisResolution = 916,
  kAnalysisWidth = 920,
  // Offset 924, between the width and this word, is likewise never written and stays zero.
  kReserved928 = 928,
  kPointerStyle = 932,
  kCursorOffset = 936,
  kSplMethod = 940,
  kSplOffset = 944,
  kSplGain = 948,
  kSplGainLock = 952,
};

// Builds the image in a buffer zero-filled to full size. The zero fill supplies text terminators
// and unused words, and every put writes at an absolute offset.
class ImageWriter {
 public:
  ImageWriter() : bytes_(kSettingsFileBytes, 0) {}

  void putInt(std::size_t offset, std::int32_t value) {
    // The bits are shifted out low byte first, so the layout does not depend on the host's byte
    // order; -12 (0xFFFFFFF4) is stored as F4 FF FF FF.
    const auto bits = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = std::uint8_t(bits >> (8 * i));
  }
  void putFloat(std::size_t offset, float value) {
    // bit_cast keeps the float's bits exactly, so NaN and infinities are written as they are.
    putInt(offset, std::bit_cast<std::int32_t>(value));
  }
  // The text and its NUL; a text too long for the field is cut to leave room for the NUL.
  void putText(std::size_t offset, std::size_t size, const std::string& text) {
    // Only the characters are copied; the NUL is the zero already in the buffer. A 300-character
    // folder keeps 259 characters, and byte 259 stays 0.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(bytes_.data() + offset, text.data(), length);
  }
  void putBytes(std::size_t offset, std::span<const std::uint8_t> bytes) {
    // The caller keeps offset plus span size within the image.
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + std::ptrdiff_t(offset));
  }
  // Moves the buffer out, so each writer yields one image.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ImageReader {
 public:
  // Holds only a view, so the image must outlive the reader.
  explicit ImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int32_t intAt(std::size_t offset) const {
    std::uint32_t bits = 0;
    // Rebuilds the word from the byte at `offset` as the lowest byte.
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes_[offset + i]) << (8 * i);
    return std::int32_t(bits);
  }
  float floatAt(std::size_t offset) const { return std::bit_cast<float>(intAt(offset)); }

  // A choice stored as a control number: `fallback` unless it is one of `choices`.
  int choiceAt(std::size_t offset, std::initializer_list<int> choices, int fallback) const {
    const int value = intAt(offset);
    // Only exact members are kept; a value lying between two listed numbers still falls back.
    return std::find(choices.begin(), choices.end(), value) != choices.end() ? value : fallback;
  }
  int rangeAt(std::size_t offset, int lowest, int highest, int fallback) const {
    const int value = intAt(offset);
    // Bounds are inclusive: with 1 to 10, 10 is kept and 11 falls back.
    return value >= lowest && value <= highest ? value : fallback;
  }
  // The text before the field's NUL; `fallback` when the field holds no NUL.
  std::string textAt(std::size_t offset, std::size_t size, const std::string& fallback) const {
    const auto field = bytes_.subspan(offset, size);
    const auto nul = std::find(field.begin(), field.end(), std::uint8_t(0));
    // A field with no zero byte is taken as damaged and falls back, rather than yielding the whole
    // field as text.
    if (nul == field.end()) return fallback;
    return std::string(field.begin(), nul);
  }
  // NaN or infinite points become 0 one by one while the others keep their stored values.
  void tableAt(std::size_t offset, std::array<float, kResponseTablePoints>& table) const {
    for (int i = 0; i < kResponseTablePoints; ++i) {
      const float value = floatAt(offset + 4 * std::size_t(i));
      table[std::size_t(i)] = std::isfinite(value) ? value : 0.0f;
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// A level pair within the scroll bars' range with the top above the bottom,
// else the fallback pair.
void levelPairAt(const ImageReader& in, std::size_t maxOffset, std::size_t minOffset, int& max,
                 int& min) {
  const int storedMax = in.intAt(maxOffset);
  const int storedMin = in.intAt(minOffset);
  // The pair passes or fails as a whole, and the outputs keep their prior pair on failure. With
  // max 110, min 115 fails the order test; max 20 with min 20 fails too, since the top must be
  // strictly above.
  if (storedMin >= kLowestLevel && storedMax <= kHighestLevel && storedMax > storedMin) {
    max = storedMax;
    min = storedMin;
  }
}

}  // namespace

// Stores every kept field as given; no value is checked or clamped here.
std::vector<std::uint8_t> encodeSettingsImage(const AnalysisSettings& s) {
  ImageWriter out;
  out.putText(kWaveFolderOffset, kFolderBytes, s.waveFolder);
  out.putText(kImageFolderOffset, kFolderBytes, s.imageFolder);
  out.putText(kDataLogFolderOffset, kFolderBytes, s.dataLogFolder);
  out.putInt(kWindowOffset, s.windowLeft);
  out.putInt(kWindowOffset + 4, s.windowTop);
  out.putInt(kWindowOffset + 8, s.windowWidth);
  out.putInt(kWindowOffset + 12, s.windowHeight);
  out.putInt(kControlsMode, s.controlsMode);
  out.putInt(kRunMode, s.runMode);
  out.putInt(kSampleRateChoice, s.sampleRateChoice);
  out.putInt(kSampleBits, s.sampleBits);
  out.putInt(kAveragingMode, s.averagingMode);
  out.putInt(kDisplayWidthUnit, s.displayWidthUnit);
  out.putInt(kReserved820, s.reserved820);
  out.putInt(kPalette, s.palette);
  out.putInt(kDisplayMode, s.displayMode);
  out.putInt(kFreqScale, s.freqScale);
  out.putInt(kChannelSelect, s.channelSelect);
  out.putInt(kChannelCount, s.channelCount);
  out.putInt(kPlotType, s.plotType);
  out.putInt(kRecordMode, s.recordMode);
  out.putInt(kGain, s.gainAttenuationDb);
  out.putInt(kLevelMax, s.levelMax);
  out.putInt(kLevelMin, s.levelMin);
  out.putInt(kScopeLevelMax, s.scopeLevelMax);
  out.putInt(kScopeLevelMin, s.scopeLevelMin);
  out.putInt(kAnalysisLow, s.analysisLowBandLimit);
  out.putInt(kAnalysisHigh, s.analysisHighBandLimit);
  out.putInt(kMultiplier, s.freqScaleMultiplier);
  out.putInt(kConversion, s.ultrasoundConversion);
  out.putInt(kScanActive, s.scanActive);
  out.putInt(kAveragingTime, s.averagingTime);
  out.putInt(kScopeAveragingTime, s.scopeAveragingTime);
  out.putInt(kMarker1, s.marker1Freq);
  out.putInt(kMarker2, s.marker2Freq);
  out.putInt(kAnalysisFftSize, s.analysisFftSize);
  out.putFloat(kAnalysisResolution, s.analysisFreqResolution);
  out.putFloat(kAnalysisWidth, s.analysisDisplayWidth);
  out.putInt(kReserved928, s.reserved928);
  out.putInt(kPointerStyle, s.pointerStyle);
  out.putInt(kCursorOffset, s.cursorFreqOffset);
  out.putInt(kSplMethod, s.splCalMethod);
  out.putInt(kSplOffset, s.splCalOffset);
  out.putInt(kSplGain, s.splCalGain);
  out.putInt(kSplGainLock, s.splGainLock);
  // The mono and stereo tables have the same length, so both are written in one loop.
  for (int i = 0; i < kResponseTablePoints; ++i) {
    out.putFloat(kMonoResponseOffset + 4 * std::size_t(i), s.monoResponse[std::size_t(i)]);
    out.putFloat(kStereoResponseOffset + 4 * std::size_t(i), s.stereoResponse[std::size_t(i)]);
  }
  out.putBytes(kUserPaletteOffset, s.userPalette);
  out.putText(kSplDateOffset, kDateBytes, s.splCalDate);
  out.putText(kResponseDateOffset, kDateBytes, s.responseCalDate);
  return out.take();
}

AnalysisSettings decodeSettingsImage(std::span<const std::uint8_t> image,
                                     const AnalysisSettings& base) {
  // Thrown rather than padded or truncated; loadSettingsFile decodes only after a size-checked
  // read.
  if (image.size() != kSettingsFileBytes) {
    throw std::invalid_argument("a settings image must be exactly 17476 bytes");
  }
  const ImageReader in(image);
  // Rejected fields take their values from defaultSettings(), not from `base`.
  const AnalysisSettings fallback = defaultSettings();
  AnalysisSettings s = base;

  s.waveFolder = in.textAt(kWaveFolderOffset, kFolderBytes, fallback.waveFolder);
  s.imageFolder = in.textAt(kImageFolderOffset, kFolderBytes, fallback.imageFolder);
  s.dataLogFolder = in.textAt(kDataLogFolderOffset, kFolderBytes, fallback.dataLogFolder);
  // The window position is taken with any sign; a negative width or height becomes 0.
  s.windowLeft = in.intAt(kWindowOffset);
  s.windowTop = in.intAt(kWindowOffset + 4);
  s.windowWidth = std::max(0, in.intAt(kWindowOffset + 8));
  s.windowHeight = std::max(0, in.intAt(kWindowOffset + 12));

  s.controlsMode = in.choiceAt(
      kControlsMode, {ids::kAutomaticControls, ids::kManualControls, ids::kUltrasoundControls},
      fallback.controlsMode);
  s.runMode = in.rangeAt(kRunMode, 1, 10, fallback.runMode);
  s.sampleRateChoice =
      in.choiceAt(kSampleRateChoice, {ids::kRate22k, ids::kRate44k, ids::kRate48k, ids::kRate96k},
                  fallback.sampleRateChoice);
  // The rate is derived from the choice, never read, so a rejected choice resets the rate too (the
  // tests expect 48000 then).
  s.sampleRate = sampleRateForChoice(s.sampleRateChoice);
  s.sampleBits = in.choiceAt(kSampleBits, {ids::kBits16, ids::kBits24}, fallback.sampleBits);
  s.averagingMode =
      in.choiceAt(kAveragingMode, {ids::kAveragingOff, ids::kAveragingMsec, ids::kAveragingSec},
                  fallback.averagingMode);
  s.displayWidthUnit =
      in.choiceAt(kDisplayWidthUnit, {ids::kWidthSec, ids::kWidthMin}, fallback.displayWidthUnit);
  // Reserved words are kept raw so a load and save carries them through unchanged.
  s.reserved820 = in.intAt(kReserved820);
  s.palette = in.choiceAt(kPalette, {ids::kPaletteCb, ids::kPaletteBw, ids::kPaletteUser},
                          fallback.palette);
  s.displayMode =
      in.choiceAt(kDisplayMode, {ids::kScroll1, ids::kScroll2, ids::kScope1, ids::kScope2},
                  fallback.displayMode);
  s.freqScale =
      in.choiceAt(kFreqScale, {ids::kLinear, ids::kLog, ids::kOctave3}, fallback.freqScale);
  s.channelSelect =
      in.choiceAt(kChannelSelect, {ids::kDual, ids::kLeft, ids::kRight}, fallback.channelSelect);
  s.channelCount = in.choiceAt(kChannelCount, {ids::kMono, ids::kStereo}, fallback.channelCount);
  s.plotType = in.choiceAt(kPlotType, {ids::kSignal, ids::kSignalDelta}, fallback.plotType);
  s.recordMode = in.choiceAt(kRecordMode, {ids::kRecordOff, ids::kRecordOn, ids::kRecordTrigger},
                             fallback.recordMode);
  s.gainAttenuationDb = in.rangeAt(kGain, -kMaxGainDb, kMaxGainDb, fallback.gainAttenuationDb);

  // The dates are read before the levels because the fallback pair depends on calibration state:
  // the tests expect 30 to 120 when calibrated and 0 to 90 otherwise.
  s.splCalDate = in.textAt(kSplDateOffset, kDateBytes, fallback.splCalDate);
  s.responseCalDate = in.textAt(kResponseDateOffset, kDateBytes, fallback.responseCalDate);
  applyDefaultScrollLevels(s);
  // Replaces that fallback pair only when the stored pair is valid.
  levelPairAt(in, kLevelMax, kLevelMin, s.levelMax, s.levelMin);
  // The scope pair starts from defaultSettings(), so a rejected stored pair never leaves base's
  // values.
  s.scopeLevelMax = fallback.scopeLevelMax;
  s.scopeLevelMin = fallback.scopeLevelMin;
  levelPairAt(in, kScopeLevelMax, kScopeLevelMin, s.scopeLevelMax, s.scopeLevelMin);

  // With INT32_MAX as the top, only negative values are rejected.
  s.analysisLowBandLimit = in.rangeAt(kAnalysisLow, 0, INT32_MAX, fallback.analysisLowBandLimit);
  s.analysisHighBandLimit = in.rangeAt(kAnalysisHigh, 0, INT32_MAX, fallback.analysisHighBandLimit);
  s.freqScaleMultiplier = in.rangeAt(kMultiplier, 1, kMaxMultiplier, fallback.freqScaleMultiplier);
  s.ultrasoundConversion = in.choiceAt(
      kConversion, {ids::kConversionOff, ids::kConversionFreqDiv, ids::kConversionTimeExp},
      fallback.ultrasoundConversion);
  s.scanActive = in.rangeAt(kScanActive, 0, 1, fallback.scanActive);
  s.averagingTime = in.rangeAt(kAveragingTime, 0, kMaxAveragingMs, fallback.averagingTime);
  s.scopeAveragingTime =
      in.rangeAt(kScopeAveragingTime, 0, kMaxAveragingMs, fallback.scopeAveragingTime);
  s.marker1Freq = in.rangeAt(kMarker1, 0, INT32_MAX, fallback.marker1Freq);
  s.marker2Freq = in.rangeAt(kMarker2, 0, INT32_MAX, fallback.marker2Freq);
  // 0 is accepted alongside the power-of-two sizes from 512 to 16384.
  s.analysisFftSize = in.choiceAt(kAnalysisFftSize, {0, 512, 1024, 2048, 4096, 8192, 16384},
                                  fallback.analysisFftSize);
  const float resolution = in.floatAt(kAnalysisResolution);
  s.analysisFreqResolution =
      std::isfinite(resolution) && resolution >= 0 ? resolution : fallback.analysisFreqResolution;
  const float width = in.floatAt(kAnalysisWidth);
  s.analysisDisplayWidth =
      std::isfinite(width) && width > 0 ? width : fallback.analysisDisplayWidth;
  s.reserved928 = in.intAt(kReserved928);
  s.pointerStyle =
      in.rangeAt(kPointerStyle, ids::kTargetBox, ids::kBlackCross, fallback.pointerStyle);
  // The cursor offset and calibration offset are taken raw, any sign.
  s.cursorFreqOffset = in.intAt(kCursorOffset);
  s.splCalMethod = in.choiceAt(kSplMethod, {ids::kSplSoundMeter, ids::kSplAcousticSource},
                               fallback.splCalMethod);
  s.splCalOffset = in.intAt(kSplOffset);
  s.splCalGain = in.rangeAt(kSplGain, -kMaxGainDb, kMaxGainDb, fallback.splCalGain);
  s.splGainLock =
      in.choiceAt(kSplGainLock, {ids::kGainLockOn, ids::kGainLockOff}, fallback.splGainLock);

  in.tableAt(kMonoResponseOffset, s.monoResponse);
  in.tableAt(kStereoResponseOffset, s.stereoResponse);
  // The palette is copied raw, and every byte value is accepted.
  std::copy_n(image.begin() + std::ptrdiff_t(kUserPaletteOffset), kUserPaletteBytes,
              s.userPalette.begin());
  return s;
}

}  // namespace tolk
