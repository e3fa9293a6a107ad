#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tolk {

// The bytes of a file, empty when it cannot be read.
inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// A block whose every 4-byte word holds its own byte position plus `base`,
// so any stretch of it tells where it came from.
inline std::vector<std::uint8_t> numberedBytes(std::size_t size, std::uint32_t base) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const std::uint32_t v = base + std::uint32_t(i);
    for (int b = 0; b < 4; ++b) bytes[i + std::size_t(b)] = std::uint8_t(v >> (8 * b));
  }
  return bytes;
}

}  // namespace tolk
