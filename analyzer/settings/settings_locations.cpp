/*
 * Builds a ProgramEnvironment from the running process (four environment variables and the real
 * user id) and turns any ProgramEnvironment into the ordered list of folders for the settings
 * file. Only processEnvironment reads the process. configFolder and settingsFolders work on
 * whatever values they are given, so tests can fill a ProgramEnvironment by hand. settingsFolders
 * calls configFolder, and puts the program folder first only when access() reports it writable and
 * searchable.
 */
#include "analyzer/settings/settings_locations.h"

#include <unistd.h>

#include <cstdlib>

namespace tolk {

namespace {

// An unset variable and a variable set to an empty value both come back as "", so callers cannot
// tell the two apart.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

ProgramEnvironment processEnvironment(const std::filesystem::path& programFolder) {
  ProgramEnvironment environment;
  environment.programFolder = programFolder;
  environment.xdgConfigHome = variable("XDG_CONFIG_HOME");
  environment.home = variable("HOME");
  environment.xdgRuntimeDir = variable("XDG_RUNTIME_DIR");
  environment.tmpDir = variable("TMPDIR");
  environment.uid = getuid();
  return environment;
}

std::filesystem::path configFolder(const ProgramEnvironment& environment) {
  // Relative values are ignored, as the XDG base directory rules ask.
  if (!environment.xdgConfigHome.empty() && environment.xdgConfigHome.front() == '/') {
    return std::filesystem::path(environment.xdgConfigHome) / "veltrix";
  }
  if (!environment.home.empty()) {
    return std::filesystem::path(environment.home) / ".config" / "veltrix";
  }
  // Neither variable gives a usable folder; settingsFolders skips this empty path rather than
  // adding it.
  return {};
}

std::vector<std::filesystem::path> settingsFolders(const ProgramEnvironment& environment,
                                                   const std::filesystem::path& scratchFolder) {
  std::vector<std::filesystem::path> folders;
  // access() checks against the real user id. A folder that does not exist fails the check and is
  // left out, as "/nonexistent/bin" is in the tests.
  if (!environment.programFolder.empty() &&
      access(environment.programFolder.c_str(), W_OK | X_OK) == 0) {
    folders.push_back(environment.programFolder);
  }
  if (const auto config = configFolder(environment); !config.empty()) folders.push_back(config);
  if (!scratchFolder.empty()) folders.push_back(scratchFolder);
  return folders;
}

}  // namespace tolk
