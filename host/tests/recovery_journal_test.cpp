#include "recovery_journal.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "export_exclusion.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

void age(const std::filesystem::path& file, std::chrono::seconds by) {
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - by);
}

TEST(RecoveryJournal, IsReadBackWhileNewerThanEveryDocument) {
  TempFolder project;
  const auto project_json = project.write("project.json", "{}");
  const auto scene = project.write("scenes/title.json", "{}");
  age(project_json, std::chrono::seconds(10));
  age(scene, std::chrono::seconds(10));

  ASSERT_TRUE(write_recovery_journal(project.path(), R"({"files":[]})"));
  EXPECT_EQ(testing::read_text(project.path() / ".pokira/recovery/journal.json"), R"({"files":[]})");
  EXPECT_EQ(read_recovery_journal(project.path()).value(), std::optional<std::string>(R"({"files":[]})"));

  // A scene saved after the journal was written: restoring would undo that save.
  project.write("scenes/title.json", "{\"saved\":true}");
  age(project.path() / ".pokira/recovery/journal.json", std::chrono::seconds(5));
  EXPECT_EQ(read_recovery_journal(project.path()).value(), std::nullopt);
  EXPECT_EQ(testing::read_text(scene), "{\"saved\":true}") << "the project's own files are never touched";
}

TEST(RecoveryJournal, ClearingRemovesItAndAMissingOneIsNoError) {
  TempFolder project;
  project.write("project.json", "{}");
  EXPECT_EQ(read_recovery_journal(project.path()).value(), std::nullopt);
  EXPECT_TRUE(clear_recovery_journal(project.path()));
  ASSERT_TRUE(write_recovery_journal(project.path(), "{}"));
  ASSERT_TRUE(clear_recovery_journal(project.path()));
  EXPECT_FALSE(std::filesystem::exists(project.path() / ".pokira/recovery/journal.json"));
  EXPECT_EQ(read_recovery_journal(project.path()).value(), std::nullopt);
}

TEST(RecoveryJournal, RefusesARecoveryFolderThatIsALink) {
  TempFolder project, elsewhere;
  project.write("project.json", "{}");
  project.make_folder(".pokira");
  std::filesystem::create_directory_symlink(elsewhere.path(), project.path() / ".pokira/recovery");
  EXPECT_FALSE(write_recovery_journal(project.path(), "{}"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_TRUE(is_excluded(".pokira", true)) << "exports leave the journal out";
}

}  // namespace
}  // namespace pokira
