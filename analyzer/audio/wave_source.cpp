/*
 * readWaveFileHeader reads at most kWaveHeaderSearchBytes from the start of the file and passes
 * them, with the file's full size, to scanWaveHeader. readFileBytes reads an exact byte range.
 */
#include "analyzer/audio/wave_source.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace tolk {

WaveHeaderRead readWaveFileHeader(const std::filesystem::path& file) {
  std::error_code error;
  // Gives the scan the file's real length, not just the length of the bytes read.
  const std::uint64_t fileBytes = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return WaveSourceFailure::CannotOpen;
  std::vector<std::uint8_t> head(kWaveHeaderSearchBytes);
  in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  // Shrinks the buffer to what was actually read when the file is shorter than the search window.
  head.resize(std::size_t(in.gcount()));
  const auto scan = scanWaveHeader(head, fileBytes);
  if (const auto* info = std::get_if<WaveFileInfo>(&scan)) return *info;
  return std::get<WaveHeaderScanFailure>(scan);
}

std::optional<Error> readFileBytes(const std::filesystem::path& file, std::uint64_t offset,
                                   std::span<std::uint8_t> into) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(std::streamoff(offset));
  in.read(reinterpret_cast<char*>(into.data()), std::streamsize(into.size()));
  // A failed seek leaves the stream failed, so the read fails as well.
  if (!in || in.gcount() != std::streamsize(into.size())) {
    return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
  }
  return std::nullopt;
}

}  // namespace tolk
