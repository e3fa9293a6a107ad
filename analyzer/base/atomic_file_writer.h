#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "analyzer/base/error.h"

namespace tolk {

// Writes a file through a temporary file next to the target ("NAME.part"),
// which is flushed to the disk and renamed over the target only by finish():
// a failed or abandoned write never destroys the previous file. Abandoning
// the writer removes the temporary file.
class AtomicFileWriter {
 public:
  // Fails with "Cannot Open File" when the temporary file cannot be created.
  static Result<AtomicFileWriter> create(const std::filesystem::path& target);
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  ~AtomicFileWriter();

  // Appends the bytes; false (and finish() fails) when they could not be written.
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  // Overwrites the start of the file (a header whose sizes are known only at
  // the end); later writes append again.
  bool overwriteStart(std::span<const std::uint8_t> bytes);
  // Hands what was written to the system, so a file cut short by a crash
  // keeps it.
  bool flush();

  // Flushes, closes and renames the file over the target: "Error Writing
  // File" when anything could not be written, "Cannot Open File" when the
  // file cannot be put in place.
  std::optional<Error> finish();

  static std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

 private:
  AtomicFileWriter(std::FILE* file, std::filesystem::path target);
  void abandon();
  void startWriteback();

  static constexpr std::size_t kWritebackBytes = std::size_t(8) << 20;

  std::FILE* file_;
  std::filesystem::path target_;
  bool failed_ = false;
  std::size_t unsyncedBytes_ = 0;  // written since the disk was last asked to take them
};

}  // namespace tolk
