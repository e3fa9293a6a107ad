/*
 * Checks the folder order that settingsFolders returns and the choice rules of configFolder, using
 * ProgramEnvironment values set by hand rather than this process's own.
 */
#include "analyzer/settings/settings_locations.h"

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocations, ProgramFolderThenConfigThenScratch) {
  test_support::TempDir dir;
  ProgramEnvironment environment;
  // The TempDir exists and can be written, so the program folder passes the access check and comes
  // first.
  environment.programFolder = dir.path();
  environment.xdgConfigHome = (dir / "config").string();
  // HOME is set but loses to the absolute XDG_CONFIG_HOME, so no ~/.config entry appears in the
  // result.
  environment.home = "/home/ann";
  EXPECT_EQ(settingsFolders(environment, dir / "scratch"),
            (std::vector<fs::path>{dir.path(), dir / "config" / "veltrix", dir / "scratch"}));
}

TEST(SettingsLocations, AProgramFolderThatCannotBeWrittenIsLeftOut) {
  ProgramEnvironment environment;
  environment.programFolder = "/nonexistent/bin";
  environment.home = "/home/ann";
  // An empty scratch path adds nothing, so only the HOME-based configuration folder is left.
  EXPECT_EQ(settingsFolders(environment, {}), std::vector<fs::path>{"/home/ann/.config/veltrix"});
}

TEST(SettingsLocations, ConfigFolderFollowsXdgRules) {
  ProgramEnvironment environment;
  environment.home = "/home/ann";
  EXPECT_EQ(configFolder(environment), "/home/ann/.config/veltrix");
  environment.xdgConfigHome = "relative/path";  // not absolute: ignored
  EXPECT_EQ(configFolder(environment), "/home/ann/.config/veltrix");
  environment.xdgConfigHome = "/etc/ann";
  EXPECT_EQ(configFolder(environment), "/etc/ann/veltrix");
  // Resetting clears both variables, so configFolder has nothing to build from and returns an
  // empty path.
  environment = {};
  EXPECT_EQ(configFolder(environment), "");
}

}  // namespace
}  // namespace tolk
