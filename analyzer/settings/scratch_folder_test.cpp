/*
 * Tests the scratch-folder search inside a temporary folder whose "run" and "tmp" subfolders serve
 * as the runtime and temporary folders. The tests check the order of candidates, the 0700 mode,
 * the refusal of links and foreign folders, and that the write test leaves no file.
 */
#include "analyzer/settings/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support/temp_dir.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;

// Mode bits only, read with lstat so a link is not followed.
mode_t permissions(const fs::path& folder) {
  struct stat status {};
  EXPECT_EQ(lstat(folder.c_str(), &status), 0);
  return status.st_mode & 0777;
}

class ScratchFolderTest : public ::testing::Test {
 protected:
  ScratchFolderTest() {
    fs::create_directories(runtime());
    fs::create_directories(tmp());
    environment_.xdgRuntimeDir = runtime().string();
    environment_.tmpDir = tmp().string();
    environment_.uid = getuid();
  }
  fs::path runtime() const { return dir_ / "run"; }
  fs::path tmp() const { return dir_ / "tmp"; }
  fs::path ownTmp() const { return tmp() / ("veltrix-" + std::to_string(getuid())); }

  test_support::TempDir dir_;
  ProgramEnvironment environment_;
};

TEST_F(ScratchFolderTest, ThePrivateRuntimeFolderComesFirst) {
  const ScratchFolder scratch = prepareScratchFolder(environment_);
  ASSERT_TRUE(scratch.ok()) << scratch.error;
  EXPECT_EQ(scratch.path, runtime() / "veltrix");
  EXPECT_EQ(permissions(scratch.path), 0700u);
  EXPECT_TRUE(fs::is_empty(scratch.path)) << "the write test leaves nothing behind";
}

TEST_F(ScratchFolderTest, WithoutARuntimeFolderTheUsersOwnFolderBelowTmpdir) {
  environment_.xdgRuntimeDir.clear();
  const ScratchFolder scratch = prepareScratchFolder(environment_);
  ASSERT_TRUE(scratch.ok());
  EXPECT_EQ(scratch.path, ownTmp());
  // /tmp stays the last candidate whatever the environment holds.
  EXPECT_EQ(scratchFolderCandidates(environment_).back(),
            fs::path("/tmp") / ("veltrix-" + std::to_string(getuid())));
}

TEST_F(ScratchFolderTest, AnExistingOwnFolderIsNarrowedToTheUser) {
  environment_.xdgRuntimeDir.clear();
  fs::create_directory(ownTmp());
  // Wide rights on an existing own folder; the search must narrow them to 0700.
  chmod(ownTmp().c_str(), 0777);
  ASSERT_TRUE(prepareScratchFolder(environment_).ok());
  EXPECT_EQ(permissions(ownTmp()), 0700u);
}

TEST_F(ScratchFolderTest, ALinkInPlaceOfTheFolderIsRefused) {
  fs::create_directory(dir_ / "someone-elses");
  // A link to another folder in place of the first candidate; lstat sees the link, so the search
  // moves on.
  fs::create_directory_symlink(dir_ / "someone-elses", runtime() / "veltrix");
  const ScratchFolder scratch = prepareScratchFolder(environment_);
  ASSERT_TRUE(scratch.ok());
  EXPECT_EQ(scratch.path, ownTmp()) << "the next candidate is used";
  EXPECT_TRUE(fs::is_empty(dir_ / "someone-elses"));
}

TEST_F(ScratchFolderTest, FoldersOfAnotherUserAreRefusedWithThePrivilegesMessage) {
  // Passing getuid() + 1 makes every ownership check fail, even for the folder the search itself
  // creates under tmp.
  const std::vector<fs::path> candidates{runtime() / "veltrix", ownTmp()};
  fs::create_directory(candidates[0]);
  // Existing folders that, as far as the check knows, belong to someone else.
  const ScratchFolder scratch = prepareScratchFolder(candidates, getuid() + 1);
  EXPECT_FALSE(scratch.ok());
  EXPECT_EQ(scratch.error,
            "User Privileges do not allow Veltrix to write temporary files.\n"
            "Please set User Privileges to allow file creation and deletion");
  EXPECT_TRUE(fs::is_empty(candidates[0])) << "nothing is written into them";
}

TEST_F(ScratchFolderTest, TheWriteTestFailsWhereNothingCanBeCreated) {
  EXPECT_TRUE(passesWriteTest(tmp()));
  // A missing folder makes mkostemp fail, so nothing is created.
  EXPECT_FALSE(passesWriteTest(tmp() / "missing"));
}

}  // namespace
}  // namespace tolk
