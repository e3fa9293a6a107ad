/*
 * Builds a file in a temporary sibling and puts it over the target only when finish() succeeds, so
 * the previous target stays intact until then. Every write, seek and flush goes through one stdio
 * stream, and any failure sets failed_ so that finish() reports it once. unsyncedBytes_ paces the
 * writeback hints. Once finish() or abandon() has run, file_ is null, so later calls return false
 * and the destructor does nothing.
 */
#include "analyzer/base/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace tolk {

// Appends to the whole name instead of replacing the extension, so out.bin gives out.bin.part and
// targets that differ only in extension never share a temporary file.
std::filesystem::path AtomicFileWriter::temporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".part";
  return temporary;
}

Result<AtomicFileWriter> AtomicFileWriter::create(const std::filesystem::path& target) {
  // "w+b" truncates any file already at the temporary path and allows the reads and seeks that
  // overwriteStart() needs.
  std::FILE* file = std::fopen(temporaryPathFor(target).c_str(), "w+b");
  if (!file) return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
  return AtomicFileWriter(file, target);
}

AtomicFileWriter::AtomicFileWriter(std::FILE* file, std::filesystem::path target)
    : file_(file), target_(std::move(target)) {}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      target_(std::move(other.target_)),
      failed_(other.failed_),
      unsyncedBytes_(other.unsyncedBytes_) {}

AtomicFileWriter::~AtomicFileWriter() {
  abandon();
}

// Close and remove errors are ignored because there is nothing left to report them to; the target
// itself is never touched here.
void AtomicFileWriter::abandon() {
  if (!file_) return;
  std::fclose(std::exchange(file_, nullptr));
  std::error_code ignored;
  std::filesystem::remove(temporaryPathFor(target_), ignored);
}

bool AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
  if (!file_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
  }
  // Counted even when fwrite fails, so hints keep their pace; with the 8 MiB threshold (8 << 20),
  // three 3 MiB writes reach 9 MiB and trigger one hint.
  unsyncedBytes_ += bytes.size();
  if (unsyncedBytes_ >= kWritebackBytes) startWriteback();
  return !failed_;
}

void AtomicFileWriter::startWriteback() {
  // A large file goes to the disk while the rest is still being made, so
  // finish() does not wait for all of it at once. Only a hint: failures
  // show in finish()'s fsync.
  if (std::fflush(file_) != 0) failed_ = true;
  // The stream position after fflush is the size written so far, except after overwriteStart(),
  // which seeks back to the end first.
  const off_t end = ::lseek(fileno(file_), 0, SEEK_CUR);
  if (end > 0) ::sync_file_range(fileno(file_), 0, end, SYNC_FILE_RANGE_WRITE);
  unsyncedBytes_ = 0;
}

bool AtomicFileWriter::write(std::string_view text) {
  return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool AtomicFileWriter::overwriteStart(std::span<const std::uint8_t> bytes) {
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
  write(bytes);
  if (std::fseek(file_, 0, SEEK_END) != 0) failed_ = true;
  return !failed_;
}

bool AtomicFileWriter::flush() {
  if (!file_) return false;
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

std::optional<Error> AtomicFileWriter::finish() {
  if (!file_) return Error{file_messages::kErrorWritingFile, ErrorKind::WriteFailed};
  // fsync runs only after a successful flush, so the bytes are on the disk before the rename can
  // put the file in place.
  const bool synced = flush() && ::fsync(fileno(file_)) == 0;
  // Closed on every path; file_ becomes null, so a second finish() fails at once and the
  // destructor removes nothing.
  const bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
  const std::filesystem::path temporary = temporaryPathFor(target_);
  std::error_code error;
  if (!synced || !closed) {
    std::filesystem::remove(temporary, error);
    return Error{file_messages::kErrorWritingFile, ErrorKind::WriteFailed};
  }
  // rename replaces an existing target in one step; a non-empty directory in the way makes it
  // fail, which is reported as Cannot Open File.
  std::filesystem::rename(temporary, target_, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
  }
  return std::nullopt;
}

}  // namespace tolk
