/*
 * Reads a wave file's header and decides whether the requested reader can use the file directly,
 * must first convert it, or must reject it with a message suited to that reader. Failures to open
 * or parse the header are mapped per reader by headerError. Format checks run only for the two
 * analysis readers. An 8-bit or 32-bit float file is converted into the scratch folder and read
 * again through the same function, which then records the original sample width.
 */
#include "analyzer/audio/read_wave_header.h"

#include <optional>

#include "analyzer/audio/wave_conversion.h"
#include "analyzer/audio/wave_messages.h"
#include "analyzer/audio/wave_source.h"

namespace tolk {

namespace {

constexpr std::uint32_t kHighestScanRateHz = 96000;
constexpr std::uint16_t kWidestIntegerBits = 24;

// The same failure gives a different message for each reader, and only the calibration tone tells
// a missing fmt chunk apart from other scan failures.
Error headerError(WaveReader reader, const WaveHeaderRead& failure) {
  namespace m = wave_messages;
  const bool cannotOpen = std::holds_alternative<WaveSourceFailure>(failure);
  switch (reader) {
    case WaveReader::ScanFile:
      if (cannotOpen) return {file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
      return {m::kNotPcmWave, ErrorKind::Unsupported};
    case WaveReader::AnalyzeFile:
      if (cannotOpen) return {file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
      return {m::kUnsupportedFormat, ErrorKind::Unsupported};
    case WaveReader::CalibrationTone:
      if (cannotOpen) return {m::kRecordingNotAvailable, ErrorKind::CannotOpen};
      if (std::get<WaveHeaderScanFailure>(failure) == WaveHeaderScanFailure::NoFmtChunk) {
        return {m::kMayNotBePcmWave, ErrorKind::NotWave};
      }
      return {m::kMayNotBePcmWave, ErrorKind::Unsupported};
  }
  // Reached only for a reader value that matches no case.
  return {m::kUnsupportedFormat, ErrorKind::Unsupported};
}

enum class SampleHandling { Analyse, ConvertEightBit, ConvertFloat };

// The format checks of the file analysis readers, in the order of the
// playback reader; gives the error of the first that fails.
std::optional<Error> checkFormat(const WaveFileInfo& info, WaveReader reader,
                                 SampleHandling& handling) {
  const Error unsupported{wave_messages::kUnsupportedFormat, ErrorKind::Unsupported};
  const auto tag = info.formatTag;
  if (tag != kWaveFormatPcm && tag != kWaveFormatFloat && tag != kWaveFormatExtensible) {
    return unsupported;
  }
  // Exactly 96000 Hz still passes; 96001 Hz is rejected, but only for ScanFile.
  if (reader == WaveReader::ScanFile && info.sampleRateHz > kHighestScanRateHz) {
    return Error{wave_messages::kRateAbove96k, ErrorKind::Unsupported};
  }
  // No rate or no channel at all cannot be analysed either.
  if (info.sampleRateHz == 0 || info.channels == 0 || info.channels > 2) return unsupported;
  if (tag == kWaveFormatFloat) {
    if (info.bitsPerSample != 32) return unsupported;
    handling = SampleHandling::ConvertFloat;
    return std::nullopt;
  }
  if (info.bitsPerSample > kWidestIntegerBits) return unsupported;
  // Widths such as 12 or 20 bits fall to the default and are rejected.
  switch (info.bitsPerSample) {
    case 8:
      handling = SampleHandling::ConvertEightBit;
      return std::nullopt;
    case 16:
    case 24:
      handling = SampleHandling::Analyse;
      return std::nullopt;
    default:
      return unsupported;
  }
}

}  // namespace

Result<WaveHeaderResult> readWaveHeader(const std::filesystem::path& file, WaveReader reader,
                                        const std::filesystem::path& scratchFolder) {
  const WaveHeaderRead header = readWaveFileHeader(file);
  const auto* info = std::get_if<WaveFileInfo>(&header);
  if (!info) return headerError(reader, header);
  // The calibration tone skips the format checks entirely.
  if (reader == WaveReader::CalibrationTone) return WaveHeaderResult{*info, file};

  SampleHandling handling = SampleHandling::Analyse;
  if (auto error = checkFormat(*info, reader, handling)) return *error;
  if (handling == SampleHandling::Analyse) return WaveHeaderResult{*info, file};

  const bool eightBit = handling == SampleHandling::ConvertEightBit;
  auto converted =
      eightBit ? convertEightBitWave(file, scratchFolder) : convertFloatWave(file, scratchFolder);
  if (!converted.ok()) return Error{wave_messages::kCannotReadWave, ErrorKind::CannotOpen};
  // The converted file is 16- or 24-bit PCM and passes the checks.
  auto result = readWaveHeader(converted.value(), reader, scratchFolder);
  if (result.ok()) result.value().info.sourceBits = eightBit ? 8 : 32;
  return result;
}

}  // namespace tolk
