/*
 * Checks how backup runs below .pokira/backups are listed and how single files are read from them.
 * Most runs are laid out by hand, with links, a named pipe and a stray file among them; one test
 * lets save_project create the runs instead. A run's folder is named after its Unix time, with a
 * suffix when two fall in the same second.
 */
#include "backup_runs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "project_file_save.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(BackupRuns, ListsEachRunNewestFirstWithItsFilesAndWhatCouldNotBeRead) {
  TempFolder project;
  TempFolder outside;
  project.write("project.json", "{}");
  project.write(".pokira/backups/1700000000/project.json", "old project");
  project.write(".pokira/backups/1700000500/scenes/wheel.json", "old wheel");
  project.write(".pokira/backups/1700000500/project.json", "newer project");
  project.write(".pokira/backups/1700000500-2/project.json", "same second");
  project.write(".pokira/backups/stray.txt", "not a run");
  outside.write("secret.json", "secret");
  // Had the link been followed, it would be the newest run of all. It must be neither listed nor
  // opened, although the file behind it exists.
  std::filesystem::create_symlink(outside.path(), project.path() / ".pokira/backups/1800000000");
  // A blocking open of a pipe that has no writer would wait forever, so reaching the checks below
  // also shows that the listing does not hang on it.
  ASSERT_EQ(::mkfifo((project.path() / ".pokira/backups/1700000500/scenes/pipe.json").c_str(), 0600), 0);

  const auto runs = list_backup_runs(project.path());
  ASSERT_TRUE(runs) << runs.error();
  // The stray file and the link are not counted. This has to be an ASSERT because the lines below
  // index into the list.
  ASSERT_EQ(runs.value().size(), 3U);
  // Within one second the suffixed run counts as the newer, so it comes before the plain name.
  EXPECT_EQ(runs.value()[0].name, "1700000500-2");
  EXPECT_EQ(runs.value()[1].name, "1700000500");
  EXPECT_EQ(runs.value()[1].time, 1700000500);
  EXPECT_EQ(runs.value()[1].files, (std::vector<std::string>{"project.json", "scenes/wheel.json"}));
  ASSERT_EQ(runs.value()[1].unreadable.size(), 1U);
  // An unreadable entry is the path inside the run, a colon and a reason. Only the path is
  // compared here.
  EXPECT_TRUE(runs.value()[1].unreadable[0].starts_with("scenes/pipe.json: ")) << runs.value()[1].unreadable[0];
  EXPECT_EQ(runs.value()[2].files, (std::vector<std::string>{"project.json"}));

  EXPECT_EQ(read_backup_file(project.path(), "1700000500", "scenes/wheel.json").value(), "old wheel");
  // Both parts of the address are tried. Three steps up from the run reach the project's own
  // project.json, which exists, so that case must be refused for its path and not for a missing
  // file.
  for (const auto& [run, path] : std::vector<std::pair<std::string, std::string>>{
           {"..", "project.json"}, {"1700000500/../..", "project.json"}, {"1800000000", "secret.json"},
           {"1700000500", "../../../project.json"}, {"1700000500", "/etc/passwd"}, {"1700000500", "scenes/pipe.json"}}) {
    EXPECT_FALSE(read_backup_file(project.path(), run, path)) << run << " " << path;
  }
}

TEST(BackupRuns, AnAutosavesRunIsMarkedAndTheMarkIsNoFileOfTheRun) {
  TempFolder project;
  project.write("project.json", "{\"v\": 0}");
  ASSERT_TRUE(save_project(project.path(), {{"project.json", "{\"v\": 1}"}}, 1700000000, SavedBy::Author));
  // Each save backs up what it replaces: the first stores version 0, and this one stores version 1
  // in a run marked as automatic. The newest run therefore holds version 1, not 2.
  ASSERT_TRUE(save_project(project.path(), {{"project.json", "{\"v\": 2}"}}, 1700000001, SavedBy::Autosave));

  const auto runs = list_backup_runs(project.path());
  ASSERT_TRUE(runs) << runs.error();
  ASSERT_EQ(runs.value().size(), 2U);
  EXPECT_TRUE(runs.value()[0].automatic);
  // The mark that tells an autosave apart must not show up as a file of the run.
  EXPECT_EQ(runs.value()[0].files, (std::vector<std::string>{"project.json"}));
  EXPECT_EQ(read_backup_file(project.path(), runs.value()[0].name, "project.json").value(), "{\"v\": 1}");
  EXPECT_FALSE(runs.value()[1].automatic);
  EXPECT_EQ(backup_runs_json(runs.value())[0]["automatic"], true);
}

TEST(BackupRuns, AProjectWithoutBackupsOrWithALinkedBackupsFolderListsNothing) {
  TempFolder project;
  TempFolder outside;
  project.write("project.json", "{}");
  EXPECT_TRUE(list_backup_runs(project.path()).value().empty());
  // The linked folder contains a properly named run, so the empty list comes from the link itself.
  outside.write("1700000000/project.json", "elsewhere");
  project.make_folder(".pokira");
  std::filesystem::create_symlink(outside.path(), project.path() / ".pokira/backups");
  EXPECT_TRUE(list_backup_runs(project.path()).value().empty());
}

}  // namespace
}  // namespace pokira
