/*
 * Finds a private scratch folder: scratchFolderCandidates lists places in order, and
 * prepareScratchFolder takes the first that makeOwnFolder can create or confirm as the user's own
 * folder and that passesWriteTest can use. When none works, it returns kPrivilegesMessage.
 */
#include "analyzer/settings/scratch_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tolk {

namespace {

constexpr mode_t kPrivateFolder = 0700;

// The folder exists now, is no link, belongs to the user and nobody else can
// enter it (an own folder with wider rights is narrowed).
bool makeOwnFolder(const std::filesystem::path& folder, uid_t uid) {
  // An existing entry is not an error; the checks below decide whether it is usable.
  if (mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return false;
  struct stat status {};
  // lstat, not stat: a symbolic link is seen as a link and fails S_ISDIR instead of being followed
  // to its target.
  if (lstat(folder.c_str(), &status) != 0) return false;
  if (!S_ISDIR(status.st_mode) || status.st_uid != uid) return false;
  if ((status.st_mode & 0777) != kPrivateFolder && chmod(folder.c_str(), kPrivateFolder) != 0) {
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::filesystem::path> scratchFolderCandidates(const ProgramEnvironment& environment) {
  std::vector<std::filesystem::path> candidates;
  // The uid in the name keeps users who share one temporary folder apart.
  const std::string own = "veltrix-" + std::to_string(environment.uid);
  if (!environment.xdgRuntimeDir.empty()) {
    candidates.push_back(std::filesystem::path(environment.xdgRuntimeDir) / "veltrix");
  }
  if (!environment.tmpDir.empty()) {
    candidates.push_back(std::filesystem::path(environment.tmpDir) / own);
  }
  candidates.push_back(std::filesystem::path("/tmp") / own);
  return candidates;
}

bool passesWriteTest(const std::filesystem::path& folder) {
  std::string name = (folder / "write-test-XXXXXX").string();
  const int fd = mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  constexpr std::string_view kContent = "test file";
  // Close and unlink run even when the write fell short, so no test file is left behind.
  const bool written = write(fd, kContent.data(), kContent.size()) == ssize_t(kContent.size());
  const bool closed = close(fd) == 0;
  const bool removed = unlink(name.c_str()) == 0;
  return written && closed && removed;
}

ScratchFolder prepareScratchFolder(const std::vector<std::filesystem::path>& candidates,
                                   uid_t uid) {
  for (const auto& candidate : candidates) {
    // makeOwnFolder runs first, so a refused candidate is never written to.
    if (makeOwnFolder(candidate, uid) && passesWriteTest(candidate)) return {candidate, {}};
  }
  return {{}, kPrivilegesMessage};
}

ScratchFolder prepareScratchFolder(const ProgramEnvironment& environment) {
  return prepareScratchFolder(scratchFolderCandidates(environment), environment.uid);
}

}  // namespace tolk
