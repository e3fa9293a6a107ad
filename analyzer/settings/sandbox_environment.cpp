/*
 * Builds a throwaway ProgramEnvironment under one folder for tests, creating its program and
 * runtime folders and narrowing runtime to owner-only access (0700); config is only named, not
 * created.
 */
#include "analyzer/settings/sandbox_environment.h"

#include <unistd.h>

namespace tolk {

ProgramEnvironment sandboxEnvironment(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "program");
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  ProgramEnvironment environment;
  environment.programFolder = dir / "program";
  environment.xdgConfigHome = (dir / "config").string();
  environment.xdgRuntimeDir = (dir / "runtime").string();
  environment.uid = getuid();
  return environment;
}

}  // namespace tolk
