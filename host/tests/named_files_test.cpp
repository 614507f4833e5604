/*
 * Runs the named-file functions against temporary project folders and looks at both their results
 * and the disk. The first test is one sequence in which each step builds on the files left by the
 * step before, so its order matters. The other two cover where snapshots are stored and which
 * names are refused.
 */
#include "named_files.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(NamedFiles, WritesListsRenamesAndDeletesByName) {
  TempFolder project;
  EXPECT_EQ(list_named_files(project.path(), recordings_folder()).value(), std::vector<std::string>{}) << "no folder yet";
  ASSERT_TRUE(write_named_file(project.path(), recordings_folder(), "窯まで", R"({"a":1})"));
  ASSERT_TRUE(write_named_file(project.path(), recordings_folder(), "b", "{}"));
  project.write("recordings/notes.txt", "not a recording");
  project.write("recordings/.hidden.json", "{}");
  // Names come back sorted and without .json. The .txt file and the dot file are passed over
  // though they lie in the same folder.
  EXPECT_EQ(list_named_files(project.path(), recordings_folder()).value(), (std::vector<std::string>{"b", "窯まで"}));
  EXPECT_EQ(read_named_file(project.path(), recordings_folder(), "窯まで").value(), R"({"a":1})");

  // Both names exist here, and a plain filesystem rename would silently replace the target's
  // recording.
  const auto taken = rename_named_file(project.path(), recordings_folder(), "b", "窯まで");
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error(), "その名前はもう使われています: 窯まで");
  EXPECT_EQ(read_named_file(project.path(), recordings_folder(), "窯まで").value(), R"({"a":1})") << "nothing replaced";
  ASSERT_TRUE(rename_named_file(project.path(), recordings_folder(), "b", "c"));
  ASSERT_TRUE(delete_named_file(project.path(), recordings_folder(), "窯まで"));
  EXPECT_EQ(list_named_files(project.path(), recordings_folder()).value(), std::vector<std::string>{"c"});
}

TEST(NamedFiles, KeepsSnapshotsUnderTheStudiosOwnFolder) {
  TempFolder project;
  ASSERT_TRUE(write_named_file(project.path(), snapshots_folder(), "kiln", "{}"));
  EXPECT_EQ(testing::read_text(project.path() / ".pokira/snapshots/kiln.json"), "{}");
}

TEST(NamedFiles, RefusesNamesThatLeaveTheFolder) {
  TempFolder project;
  for (const char* name : {"", "../project", "a/b", "a\\b", ".secret"}) {
    const auto written = write_named_file(project.path(), recordings_folder(), name, "{}");
    ASSERT_FALSE(written) << name;
    EXPECT_EQ(written.error(), kBadFileNameText);
    EXPECT_FALSE(rename_named_file(project.path(), recordings_folder(), "x", name)) << name;
  }
  // From the recordings folder, "../project" with .json added would land on project.json in the
  // project folder, so this shows that nothing was written there.
  EXPECT_FALSE(std::filesystem::exists(project.path() / "project.json"));
}

}  // namespace
}  // namespace pokira
