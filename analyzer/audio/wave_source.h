#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>

#include "analyzer/audio/wave_file_info.h"
#include "analyzer/audio/wave_header_scan.h"
#include "analyzer/base/error.h"

namespace tolk {

enum class WaveSourceFailure { CannotOpen };

// Opens a wave file and scans its header (see scanWaveHeader).
using WaveHeaderRead = std::variant<WaveFileInfo, WaveHeaderScanFailure, WaveSourceFailure>;
WaveHeaderRead readWaveFileHeader(const std::filesystem::path& file);

// Reads into.size() bytes of `file` from byte `offset` on; "Cannot Open
// File" when the file cannot be opened or holds fewer bytes.
std::optional<Error> readFileBytes(const std::filesystem::path& file, std::uint64_t offset,
                                   std::span<std::uint8_t> into);

}  // namespace tolk
