#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tolk {

// What the program knows about its surroundings when it looks for its files:
// the folder of the executable and the environment variables that name the
// user's folders (empty when not set).
struct ProgramEnvironment {
  std::filesystem::path programFolder;
  std::string xdgConfigHome;
  std::string home;
  std::string xdgRuntimeDir;
  std::string tmpDir;
  uid_t uid = 0;
};

// The environment of this process, for a program in `programFolder`.
ProgramEnvironment processEnvironment(const std::filesystem::path& programFolder);

// The user's configuration folder for Tolk: $XDG_CONFIG_HOME/veltrix, else
// ~/.config/veltrix; empty when neither variable is set.
std::filesystem::path configFolder(const ProgramEnvironment& environment);

// The folders in which the settings file is looked for and written, in this
// order: the program folder when it is writable, the configuration folder,
// the scratch folder (when there is one).
std::vector<std::filesystem::path> settingsFolders(const ProgramEnvironment& environment,
                                                   const std::filesystem::path& scratchFolder);

}  // namespace tolk
