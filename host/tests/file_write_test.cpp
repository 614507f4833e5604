/*
 * Exercises atomic writes and copies, then staged files, inside a fresh temporary folder for each
 * test. The atomic functions replace a target as a whole; the staged ones refuse a name already
 * taken. After atomic successes and failures alike, the tests list the folder with names_in, so a
 * leftover temporary file fails them even when the target's content is right.
 */
#include "file_write.hpp"

#include "file_read.hpp"
#include "os_error.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Sorted because directory_iterator gives entries in no fixed order. It does not descend into
// subfolders.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomically, CreatesAndReplacesTheWholeFileLeavingNothingElse) {
  const TempFolder folder;
  const auto target = folder.path() / "last_project.txt";

  // The first content is longer than the second, so a rewrite in place without truncation would
  // leave a visible tail.
  ASSERT_TRUE(write_file_atomically(target, "a much longer first content").ok());
  EXPECT_EQ(read_text(target), "a much longer first content");
  // The length 6 keeps the NUL after the five letters; content handled as a C string would lose
  // it.
  ASSERT_TRUE(write_file_atomically(target, std::string("short\0", 6)).ok());
  EXPECT_EQ(read_text(target), std::string("short\0", 6));
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"last_project.txt"});
}

TEST(WriteFileAtomically, ReportsTheSystemErrorWhenTheFolderIsMissing) {
  const TempFolder folder;
  const auto result = write_file_atomically(folder.path() / "missing/file.txt", "x");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), os_error_text(ENOENT));
}

TEST(WriteFileAtomically, RemovesTheTemporaryFileWhenTheRenameFails) {
  const TempFolder folder;
  // A file cannot be renamed onto a folder, so the failure comes at the last step, after the new
  // content has been written elsewhere.
  folder.write("target/inside.txt", "kept");

  const auto result = write_file_atomically(folder.path() / "target", "new");
  ASSERT_FALSE(result.ok());
  EXPECT_FALSE(result.error().empty());
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"target"});
  EXPECT_EQ(read_text(folder.path() / "target/inside.txt"), "kept");
}

TEST(CopyFileAtomically, ReplacesTheTargetKeepingTheSourcesPermissions) {
  const TempFolder folder;
  // 300 * 1024 + 3 = 307203 bytes: the odd tail "end" shows that a last partial block is copied
  // too.
  const auto source = folder.write("player", std::string(300 * 1024, 'p') + "end");
  // Mode 0750, which must replace the older target's own mode.
  std::filesystem::permissions(source, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
  const auto target = folder.write("games/Kiln", "an older copy");

  const auto copied = copy_file_atomically(source, target);
  ASSERT_TRUE(copied.ok()) << copied.error();
  EXPECT_EQ(copied.value(), 300u * 1024 + 3);
  EXPECT_EQ(read_text(target), read_text(source));
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::status(source).permissions());
  EXPECT_EQ(names_in(folder.path() / "games"), std::vector<std::string>{"Kiln"});
}

TEST(CopyFileAtomically, LeavesTheTargetAloneWhenTheSourceCannotBeRead) {
  const TempFolder folder;
  const auto target = folder.write("kept.wav", "kept");
  EXPECT_EQ(copy_file_atomically(folder.path() / "missing.wav", target).error(), os_error_text(ENOENT));
  // A folder can be opened for reading on POSIX, so it needs its own refusal rather than a system
  // error.
  EXPECT_EQ(copy_file_atomically(folder.make_folder("a folder"), target).error(), kNotRegularFileText);
  EXPECT_EQ(read_text(target), "kept");
  EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"a folder", "kept.wav"}));
}

TEST(StagedFiles, AreWrittenNewNeverOverAnotherFileAndCopiesKeepTheirPermissions) {
  const TempFolder folder;
  const auto source = folder.write("player.js", std::string(100 * 1024, 'j'));
  // Mode 0500: the finished copy lacks owner write although it had to be written.
  std::filesystem::permissions(source, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto input = open_regular_file(source);
  const auto into = open_folder(folder.path());
  ASSERT_TRUE(input.ok() && into.ok());
  const auto copied = copy_to_staged_file_at(input.value(), into.value(), "copy.js");
  ASSERT_TRUE(copied.ok()) << copied.error();
  EXPECT_EQ(copied.value(), 100u * 1024);
  EXPECT_EQ(read_text(folder.path() / "copy.js"), read_text(source));
  EXPECT_EQ(std::filesystem::status(folder.path() / "copy.js").permissions(), std::filesystem::status(source).permissions());

  ASSERT_TRUE(write_staged_file(folder.path() / "index.html", "<html>").ok());
  EXPECT_EQ(write_staged_file(folder.path() / "index.html", "other").error(), os_error_text(EEXIST));
  // Reuses the input handle that was already copied once; the taken name must still be what is
  // reported.
  EXPECT_EQ(copy_to_staged_file_at(input.value(), into.value(), "index.html").error(), os_error_text(EEXIST));
  EXPECT_EQ(read_text(folder.path() / "index.html"), "<html>");
  EXPECT_TRUE(flush_staged_files(folder.path()).ok());
}

}  // namespace
}  // namespace pokira
