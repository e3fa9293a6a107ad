/*
 * Encodes a QImage as a JPEG stream in memory with libjpeg and saves it to a file. The three
 * destination callbacks cast `info->dest` back to a MemoryDestination: the first resets its
 * working buffer, the second appends each full buffer to the output vector, and the third appends
 * the used remainder. A libjpeg error reaches errorExit, which jumps back to the setjmp in
 * jpegBytes; that destroys the compressor and returns nothing. writeJpeg reports that case as out
 * of memory and otherwise hands the bytes to writeImageFile.
 */
#include "analyzer/export/jpeg_writer.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <csetjmp>

#include "analyzer/base/rounding.h"
#include "analyzer/export/image_file.h"

namespace tolk {

namespace {

constexpr std::size_t kWorkingBufferBytes = 4096;

// The destination manager: each full working buffer is appended to the
// stream, the remainder when compression ends.
struct MemoryDestination {
  // The manager must stay the first member, because libjpeg hands back a pointer to it and the
  // callbacks cast that pointer to the whole struct.
  jpeg_destination_mgr manager{};
  std::vector<std::uint8_t>* stream = nullptr;
  JOCTET buffer[kWorkingBufferBytes];
};

// Called from jpeg_start_compress, so every stream begins with the whole empty buffer.
void initDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  dest->manager.next_output_byte = dest->buffer;
  dest->manager.free_in_buffer = kWorkingBufferBytes;
}

// libjpeg calls this only when free_in_buffer has reached zero, so all 4096 bytes are appended.
// Returning TRUE tells libjpeg the space is ready, with no suspension.
boolean emptyOutputBuffer(j_compress_ptr info) {
  auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  dest->stream->insert(dest->stream->end(), dest->buffer, dest->buffer + kWorkingBufferBytes);
  dest->manager.next_output_byte = dest->buffer;
  dest->manager.free_in_buffer = kWorkingBufferBytes;
  return TRUE;
}

// Called from jpeg_finish_compress. For example, with 1000 bytes still free, the last 3096 bytes
// are appended.
void termDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  const std::size_t used = kWorkingBufferBytes - dest->manager.free_in_buffer;
  dest->stream->insert(dest->stream->end(), dest->buffer, dest->buffer + used);
}

struct ErrorManager {
  jpeg_error_mgr manager{};
  std::jmp_buf jump;
};

// error_exit must not return: the longjmp makes the setjmp in jpegBytes return 1.
[[noreturn]] void errorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

}  // namespace

int JpegDensity::dotsPerInch() const {
  switch (unit) {
    case Unit::Pixels:
      return 0;
    case Unit::Inches:
      return dpi;
    case Unit::Centimeters:
      // There are 2.54 cm to an inch. For example, 118 dots per cm gives 299.72, which rounds to
      // 300.
      return roundToInt(dpcm * 2.54);
  }
  return 0;
}

std::optional<std::vector<std::uint8_t>> jpegBytes(const QImage& image, int quality,
                                                   const JpegDensity& density) {
  // Rows are turned into red, green, blue bytes one at a time, so no second
  // full-size image is made.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<JSAMPLE> rowBytes(std::size_t(rgb.width()) * 3);
  std::vector<std::uint8_t> stream;
  // This is only a first capacity, an eighth of the raw RGB size (800 x 600 reserves 180,000
  // bytes); the vector grows past it if needed.
  stream.reserve(std::size_t(rgb.width()) * rgb.height() * 3 / 8);
  MemoryDestination dest;
  dest.stream = &stream;
  dest.manager.init_destination = initDestination;
  dest.manager.empty_output_buffer = emptyOutputBuffer;
  dest.manager.term_destination = termDestination;

  jpeg_compress_struct info{};
  ErrorManager errors;
  // libjpeg needs the error manager before jpeg_create_compress, so that errors during creation
  // already reach errorExit.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = errorExit;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  info.dest = &dest.manager;
  info.image_width = JDIMENSION(rgb.width());
  info.image_height = JDIMENSION(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour fields must be set before it.
  jpeg_set_defaults(&info);
  // TRUE limits the quantization tables to baseline values.
  jpeg_set_quality(&info, quality, TRUE);
  if (density.unit != JpegDensity::Unit::Pixels) {
    // In JFIF, density_unit 1 means dots per inch. The Pixels case keeps libjpeg's default density
    // fields.
    info.density_unit = 1;
    info.X_density = UINT16(density.dotsPerInch());
    info.Y_density = UINT16(density.dotsPerInch());
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Format_RGB32 stores each pixel as one 32-bit QRgb, so a scanline can be read as an array of
    // QRgb.
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(info.next_scanline)));
    for (std::size_t x = 0; x < std::size_t(rgb.width()); ++x) {
      rowBytes[3 * x] = JSAMPLE(qRed(pixels[x]));
      rowBytes[3 * x + 1] = JSAMPLE(qGreen(pixels[x]));
      rowBytes[3 * x + 2] = JSAMPLE(qBlue(pixels[x]));
    }
    JSAMPLE* row = rowBytes.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing flushes the encoder through termDestination; only after that does `stream` hold the
  // complete file.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return stream;
}

std::optional<Error> writeJpeg(const std::filesystem::path& file, const QImage& image, int quality,
                               const JpegDensity& density) {
  const auto stream = jpegBytes(image, quality, density);
  // Every libjpeg failure is reported as this single memory error.
  if (!stream) return Error{"Not Enough Memory", ErrorKind::NoMemory};
  return writeImageFile(file, *stream);
}

}  // namespace tolk
