/*
 * Writes a finished byte buffer to a file through AtomicFileWriter, returning the error from
 * creating the writer or else the result of finish.
 */
#include "analyzer/export/image_file.h"

#include <string_view>

#include "analyzer/base/atomic_file_writer.h"

namespace tolk {

std::optional<Error> writeImageFile(const std::filesystem::path& file,
                                    const std::vector<std::uint8_t>& bytes) {
  auto writer = AtomicFileWriter::create(file);
  if (!writer.ok()) return writer.error();
  writer.value().write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return writer.value().finish();
}

}  // namespace tolk
