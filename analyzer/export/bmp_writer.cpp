/*
 * Encodes a QImage as an uncompressed 24-bit BMP, either whole in memory (bmpBytes) or in blocks
 * of rows through an AtomicFileWriter (writeBmp). Both convert to RGB32, compute the padded row
 * length with rowBytesFor, build the same header with bmpHeader and encode each file row with
 * encodeRow, which takes image rows from the bottom. Header fields for compression, resolution and
 * palette stay zero.
 */
#include "analyzer/export/bmp_writer.h"

#include <algorithm>

#include "analyzer/base/atomic_file_writer.h"

namespace tolk {

namespace {

constexpr std::size_t kHeaderBytes = 58;

// Low byte first, as BMP fields are little-endian.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = std::uint8_t(value & 0xFF);
  bytes[at + 1] = std::uint8_t((value >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, value & 0xFFFF);
  put16(bytes, at + 2, value >> 16);
}

// The header of a BMP of the given size and the length of its padded rows.
std::vector<std::uint8_t> bmpHeader(std::size_t width, std::size_t height, std::size_t rowBytes) {
  std::vector<std::uint8_t> bytes(kHeaderBytes, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Total file size: header plus padded rows, e.g. width 5 and height 2 give 58 + 16 * 2 = 90
  // bytes.
  put32(bytes, 2, std::uint32_t(kHeaderBytes + rowBytes * height));
  // Offset of the pixel data, right after the header.
  put32(bytes, 10, kHeaderBytes);
  // Size of the info header that starts at byte 14.
  put32(bytes, 14, 40);
  put32(bytes, 18, std::uint32_t(width));
  // A positive height tells readers the rows are stored bottom-up.
  put32(bytes, 22, std::uint32_t(height));
  // One plane and 24 bits per pixel.
  put16(bytes, 26, 1);
  put16(bytes, 28, 24);
  return bytes;
}

std::size_t rowBytesFor(const QImage& rgb) {
  // Three bytes per pixel rounded up to a multiple of 4, e.g. width 5: (15 + 3) / 4 * 4 = 16.
  return (3 * std::size_t(rgb.width()) + 3) / 4 * 4;
}

// Row `row` of the file (counted from the bottom): blue, green, red, then
// the zero padding, which `out` already holds.
void encodeRow(const QImage& rgb, std::size_t row, std::uint8_t* out) {
  const auto* pixels =
      reinterpret_cast<const QRgb*>(rgb.constScanLine(int(rgb.height() - 1 - row)));
  for (std::size_t x = 0; x < std::size_t(rgb.width()); ++x) {
    out[3 * x] = std::uint8_t(qBlue(pixels[x]));
    out[3 * x + 1] = std::uint8_t(qGreen(pixels[x]));
    out[3 * x + 2] = std::uint8_t(qRed(pixels[x]));
  }
}

}  // namespace

std::vector<std::uint8_t> bmpBytes(const QImage& image) {
  // RGB32 makes every scan line an array of QRgb, as encodeRow reads it.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const std::size_t rowBytes = rowBytesFor(rgb);
  const auto height = std::size_t(rgb.height());
  std::vector<std::uint8_t> bytes = bmpHeader(std::size_t(rgb.width()), height, rowBytes);
  // The zero fill supplies each row's padding, which encodeRow leaves alone.
  bytes.resize(kHeaderBytes + rowBytes * height, 0);
  for (std::size_t row = 0; row < height; ++row) {
    encodeRow(rgb, row, bytes.data() + kHeaderBytes + row * rowBytes);
  }
  return bytes;
}

std::optional<Error> writeBmp(const std::filesystem::path& file, const QImage& image) {
  // The rows go out a block at a time, so the file never exists in memory whole.
  constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const std::size_t rowBytes = rowBytesFor(rgb);
  const auto height = std::size_t(rgb.height());
  auto writer = AtomicFileWriter::create(file);
  // The error is returned before any byte is written.
  if (!writer.ok()) return writer.error();
  writer.value().write(bmpHeader(std::size_t(rgb.width()), height, rowBytes));
  // About 1 MiB of rows per block, e.g. width 1000 gives 3000-byte rows and 349 rows; a row wider
  // than a block still goes one at a time.
  const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockBytes / rowBytes);
  // The block is reused; its padding bytes stay zero because encodeRow never writes them.
  std::vector<std::uint8_t> block(rowsPerBlock * rowBytes, 0);
  for (std::size_t first = 0; first < height; first += rowsPerBlock) {
    const std::size_t rows = std::min(rowsPerBlock, height - first);
    for (std::size_t r = 0; r < rows; ++r) encodeRow(rgb, first + r, block.data() + r * rowBytes);
    // The last block may be partial, so only its filled rows are written.
    writer.value().write(std::span<const std::uint8_t>(block.data(), rows * rowBytes));
  }
  // The file appears under its name only through finish, whose result is returned.
  return writer.value().finish();
}

}  // namespace tolk
