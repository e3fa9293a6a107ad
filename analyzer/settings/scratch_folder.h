#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/settings/settings_locations.h"

namespace tolk {

inline constexpr const char* kPrivilegesMessage =
    "User Privileges do not allow Veltrix to write temporary files.\n"
    "Please set User Privileges to allow file creation and deletion";

// The scratch folder ("temp.wav", mod.wav, the image history) or, when no
// folder could be made the user's own, the message to show.
struct ScratchFolder {
  std::filesystem::path path;
  std::string error;

  bool ok() const { return error.empty(); }
};

// The candidates in order: $XDG_RUNTIME_DIR/veltrix, then veltrix-<uid> below
// $TMPDIR and below /tmp.
std::vector<std::filesystem::path> scratchFolderCandidates(const ProgramEnvironment& environment);

// The first of `candidates` that is, or can be created as, a real folder (not
// a link) owned by `uid`, private to that user (mode 0700) and passes the
// write test.
ScratchFolder prepareScratchFolder(const std::vector<std::filesystem::path>& candidates, uid_t uid);

// The scratch folder among the candidates of `environment`.
ScratchFolder prepareScratchFolder(const ProgramEnvironment& environment);

// Creates a file of a unique name in `folder` (never through a link), writes
// the 9 bytes "test file", and removes it; true when all nine were written.
bool passesWriteTest(const std::filesystem::path& folder);

}  // namespace tolk
