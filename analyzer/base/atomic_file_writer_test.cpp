/*
 * Checks that the target changes only when finish() succeeds, that the temporary file is gone
 * after finishing or abandoning, and that an unreachable path, a directory in the way and a full
 * device each give their own error.
 */
#include "analyzer/base/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

TEST(AtomicFileWriterTest, FinishPutsTheBytesInPlaceOfThePreviousFile) {
  test_support::TempDir dir;
  const auto target = dir / "out.bin";
  test_support::writeText(target, "old contents");
  auto writer = AtomicFileWriter::create(target);
  ASSERT_TRUE(writer.ok());
  // The file now holds 0 0 0 9 a b; the next write appends to it.
  ASSERT_TRUE(writer.value().write(std::vector<std::uint8_t>{0, 0, 0, 9}));
  ASSERT_TRUE(writer.value().write("ab"));
  // The previous file stays until the end.
  EXPECT_EQ(test_support::readText(target), "old contents");
  // Overwrites the first two bytes, giving 1 2 0 9 a b, and the following "c" is appended at the
  // end.
  ASSERT_TRUE(writer.value().overwriteStart(std::vector<std::uint8_t>{1, 2}));
  ASSERT_TRUE(writer.value().write("c"));
  EXPECT_EQ(writer.value().finish(), std::nullopt);
  EXPECT_EQ(test_support::readBytes(target),
            (std::vector<std::uint8_t>{1, 2, 0, 9, 'a', 'b', 'c'}));
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(target)));
}

TEST(AtomicFileWriterTest, AnAbandonedWriteLeavesThePreviousFileAlone) {
  test_support::TempDir dir;
  // Two names, so the check does not depend on the extension.
  for (const char* name : {"keep.wav", "log.txt"}) {
    const auto target = dir / name;
    test_support::writeBytes(target, {1, 2, 3});
    {
      auto writer = AtomicFileWriter::create(target);
      ASSERT_TRUE(writer.ok());
      // Sixty-eight zero bytes, flushed into the temporary file; the writer then goes out of scope
      // without finish().
      ASSERT_TRUE(writer.value().write(std::vector<std::uint8_t>(68)));
      ASSERT_TRUE(writer.value().flush());
    }
    EXPECT_EQ(test_support::readBytes(target), (std::vector<std::uint8_t>{1, 2, 3})) << name;
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(target))) << name;
  }
}

TEST(AtomicFileWriterTest, FailuresNameWhatWentWrong) {
  test_support::TempDir dir;
  const auto nowhere = AtomicFileWriter::create(dir / "missing" / "x.wav");
  ASSERT_FALSE(nowhere.ok());
  EXPECT_EQ(nowhere.error(), (Error{"Cannot Open File", ErrorKind::CannotOpen}));

  // A folder where the file should go: written, but it cannot be put in place.
  std::filesystem::create_directory(dir / "taken");
  test_support::writeText(dir / "taken" / "inside.txt", "x");
  // Creating the temporary file works because taken.part is free; only the rename fails, because
  // taken is a non-empty directory.
  auto blocked = AtomicFileWriter::create(dir / "taken");
  ASSERT_TRUE(blocked.ok());
  ASSERT_TRUE(blocked.value().write("data"));
  EXPECT_EQ(blocked.value().finish(), (Error{"Cannot Open File", ErrorKind::CannotOpen}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(dir / "taken")));

  // A full device: the bytes cannot all be written.
  if (std::filesystem::exists("/dev/full")) {
    // The writer opens /dev/full through this link, so its buffered writes fail when flushed and
    // finish() removes the link.
    std::filesystem::create_symlink("/dev/full", dir / "full.part");
    auto full = AtomicFileWriter::create(dir / "full");
    ASSERT_TRUE(full.ok());
    full.value().write(std::vector<std::uint8_t>(1 << 16, 1));
    EXPECT_EQ(full.value().finish(), (Error{"Error Writing File", ErrorKind::WriteFailed}));
    EXPECT_FALSE(std::filesystem::exists(dir / "full"));
  }
}

}  // namespace
}  // namespace tolk
