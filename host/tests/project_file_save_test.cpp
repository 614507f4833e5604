/*
 * Exercises saving into a project folder on a real file system: earlier content goes into a run
 * folder named after the time passed in, and only then is the file replaced. The tests pass fixed
 * times, so run names can be predicted, and read both the saved files and the backups afterwards.
 * Others cover refused paths, failed backups, leftover temporary files and the pruning of old
 * runs.
 */
#include "project_file_save.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backups.hpp"
#include "os_error.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Lists files as well as folders, sorted because directory order is unspecified. The iterator
// throws if the backups folder does not exist, so call this once a backup has been made.
std::vector<std::string> run_names(const std::filesystem::path& base) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(backups_folder(base))) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ProjectFileSave : public ::testing::Test {
 protected:
  TempFolder project_;
  // Initialised from project_, so it must stay declared after it.
  const std::filesystem::path base_ = project_.path();
};

TEST_F(ProjectFileSave, BacksUpWhatItReplacesInOneRunPerSave) {
  const auto first = save_project_file(base_, "scenes/title.json", "one", 1700000000);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value(), (base_ / "scenes/title.json").native());
  EXPECT_EQ(read_text(base_ / "scenes/title.json"), "one");
  EXPECT_FALSE(std::filesystem::exists(backups_folder(base_))) << "a first save has nothing to back up";

  // Two saves within one second keep both earlier versions: neither overwrites the other's backup.
  const auto save = [&](std::string title, std::string project, std::time_t now) {
    // Both files go into one call and therefore share one run; the lambda returns that run's name,
    // or an empty string after a failed save.
    const auto saved = save_project(base_, {{"scenes/title.json", title}, {"project.json", project}}, now);
    EXPECT_TRUE(saved.ok()) << saved.error();
    return saved.ok() ? saved.value().run : std::string();
  };
  // Gives the next save a project.json to back up beside the existing title.
  project_.write("project.json", "{}");
  // The first save used the same second but made no run, so the plain name is still free; the save
  // after it finds that name taken and gets .001.
  EXPECT_EQ(save("two", "{\"v\":2}", 1700000000), "1700000000");
  EXPECT_EQ(save("three", "{\"v\":3}", 1700000000), "1700000000.001");
  EXPECT_EQ(save("four", "{\"v\":4}", 1700000001), "1700000001");
  // "1700000000" is a prefix of "1700000000.001" and sorts before it, and both sort before
  // "1700000001" because the last digit of the seconds differs.
  EXPECT_EQ(run_names(base_), (std::vector<std::string>{"1700000000", "1700000000.001", "1700000001"}))
      << "byte-wise order is age order";
  const auto backups = backups_folder(base_);
  EXPECT_EQ(read_text(backups / "1700000000/scenes/title.json"), "one");
  EXPECT_EQ(read_text(backups / "1700000000/project.json"), "{}");
  EXPECT_EQ(read_text(backups / "1700000000.001/scenes/title.json"), "two");
  EXPECT_EQ(read_text(backups / "1700000000.001/project.json"), "{\"v\":2}");
  EXPECT_EQ(read_text(backups / "1700000001/scenes/title.json"), "three");
  EXPECT_EQ(read_text(base_ / "scenes/title.json"), "four");
}

// The count is padded to three digits, so 7 gives .007, but a longer one such as 1234 is not cut.
// A count of 0 adds no suffix.
TEST_F(ProjectFileSave, NamesRunsBefore1970AsZeroAndCountsLaterRunsOfASecond) {
  EXPECT_EQ(backup_run_name(-5, 0), "0");
  EXPECT_EQ(backup_run_name(42, 0), "42");
  EXPECT_EQ(backup_run_name(42, 7), "42.007");
  EXPECT_EQ(backup_run_name(42, 1234), "42.1234");
}

TEST_F(ProjectFileSave, NeverWritesOutsideTheDataRoot) {
  project_.write("outside.json", "kept");
  // With "inner" as the root, "../outside.json" would reach the file written above. The longer
  // path has the same target once its dots are resolved, and the drive-letter form is refused even
  // where it would be a legal file name.
  for (const auto* relative : {"../outside.json", "/etc/passwd", "scenes/../../outside.json", "C:\\x.json", ""}) {
    const auto saved = save_project_file(base_ / "inner", relative, "x", 1);
    ASSERT_FALSE(saved.ok()) << relative;
    EXPECT_EQ(saved.error(), std::string("プロジェクトフォルダの外は扱えません: ") + relative);
  }
  // The refusal comes before any folder is created.
  EXPECT_FALSE(std::filesystem::exists(base_ / "inner"));
  EXPECT_EQ(read_text(base_ / "outside.json"), "kept");
}

TEST_F(ProjectFileSave, LeavesTheFileUntouchedWhenTheBackupFails) {
  project_.write("project.json", "old");
  // A plain file here makes creating a run folder fail with ENOTDIR. The old content must survive,
  // which holds only if the backup comes before the replacement.
  project_.write(".pokira/backups", "a file where the backups folder belongs");
  const auto saved = save_project_file(base_, "project.json", "new", 7);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), os_error_text(ENOTDIR));
  EXPECT_EQ(read_text(base_ / "project.json"), "old");
}

TEST_F(ProjectFileSave, CreatesTheFoldersOfANewFile) {
  const auto saved = save_project_file(base_, "scenes/extra/new.json", "{}", 1);
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(read_text(base_ / "scenes/extra/new.json"), "{}");
}

TEST_F(ProjectFileSave, ClearsOnlyTheTemporaryFilesAnEndedRunOfTheHostLeftBesideIt) {
  using testing::leftover_name;
  const auto dead = testing::ended_process();
  const auto leftover = project_.write("scenes/" + leftover_name("title.json", dead, 0), "half written");
  // Process 1 exists on a running Unix system, so this name belongs to a live process and its file
  // must stay.
  const auto running = project_.write("scenes/" + leftover_name("title.json", 1, 0), "a save of a process still running");
  // Names another program chose: the old pattern without our token, and our pattern on a folder
  // without the mark.
  const auto untagged = project_.write("scenes/.title.json." + std::to_string(dead) + ".0.tmp", "not ours");
  const auto unmarked = project_.write("scenes/" + leftover_name("notes", dead, 1) + "/notes.txt", "not ours");

  // The clean-up happens as part of an ordinary save into the same folder.
  ASSERT_TRUE(save_project_file(base_, "scenes/title.json", "{}", 1).ok());
  EXPECT_FALSE(std::filesystem::exists(leftover));
  for (const auto& kept : {running, untagged, unmarked}) EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
}

TEST_F(ProjectFileSave, RefusesToReplaceWhatIsNotARegularFile) {
  project_.write("outside.json", "kept");
  std::filesystem::create_directories(base_ / "scenes");
  // The link's target lies inside the project, so the refusal is about the link and not about
  // leaving the root.
  std::filesystem::create_symlink(base_ / "outside.json", base_ / "scenes/title.json");
  const auto saved = save_project_file(base_, "scenes/title.json", "new", 1);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "通常のファイルではありません: scenes/title.json");
  EXPECT_EQ(read_text(base_ / "outside.json"), "kept");
  EXPECT_FALSE(std::filesystem::exists(backups_folder(base_))) << "nothing is backed up through the link";
}

class PruneBackups : public ::testing::Test {
 protected:
  PruneBackups() {
    // Written out of age order, so pruning cannot rely on the order of creation.
    for (const auto* run : {"1700000003", "1700000001", "1700000002"}) project_.write(backups / run / "project.json", run);
    // Its name sorts before the runs; counting entries by name alone would take it for the oldest
    // one.
    project_.write(backups / "1600000000.txt", "a plain file is never deleted");
  }

  TempFolder project_;
  const std::filesystem::path backups = ".pokira/backups";
};

TEST_F(PruneBackups, DeletesTheOldestRunsBeyondKeep) {
  const auto deleted = prune_backups(project_.path(), 2);
  ASSERT_TRUE(deleted.ok()) << deleted.error();
  EXPECT_EQ(deleted.value(), 1u);
  EXPECT_EQ(run_names(project_.path()), (std::vector<std::string>{"1600000000.txt", "1700000002", "1700000003"}));
  // A keep larger than the number of runs left deletes nothing.
  EXPECT_EQ(prune_backups(project_.path(), 20).value(), 0u);
}

TEST_F(PruneBackups, WithKeepZeroDeletesEveryRunButNoFile) {
  EXPECT_EQ(prune_backups(project_.path(), 0).value(), 3u);
  EXPECT_EQ(run_names(project_.path()), std::vector<std::string>{"1600000000.txt"});
}

// A missing backups folder counts as zero runs, not as an error.
TEST(PruneBackupsWithoutRuns, ReturnsZero) {
  TempFolder project;
  EXPECT_EQ(prune_backups(project.path(), 0).value(), 0u);
}

}  // namespace
}  // namespace pokira
