#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "analyzer/base/atomic_file_writer.h"

namespace tolk {

// The point log: the header for a new file, or one empty line after what an
// existing file holds, then a 44-byte row per clicked point. The rows are
// kept in a temporary copy until finish() puts it in the file's place.
class PointLogWriter {
 public:
  static Result<PointLogWriter> open(const std::filesystem::path& file,
                                     const std::string& soundFilePath, int sampleRateHz,
                                     int fftSize);

  void addPoint(int timeMs, int frequencyHz, double levelDb);
  std::optional<Error> finish() { return file_.finish(); }

 private:
  explicit PointLogWriter(AtomicFileWriter file) : file_(std::move(file)) {}
  AtomicFileWriter file_;
};

}  // namespace tolk
