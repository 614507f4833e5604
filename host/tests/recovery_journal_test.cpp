/*
 * Runs journal writes and project saves in a real temporary folder and compares what
 * read_recovery_state reports with what is on disk. The journal tests look at the journal's text
 * and at where it may be written. The save tests put "old " texts in place and save "new " ones
 * over them, so a file's bytes tell which save they came from. A save is cut short in two ways: by
 * an obstacle at a chosen file, and by killing the process that runs it.
 */
#include "recovery_journal.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "export_exclusion.hpp"
#include "project_file_save.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// A failed read is recorded as a test failure and an empty state is returned, so the caller's own
// checks still run without calling value() on an error.
RecoveryState state_of(const TempFolder& project) {
  const auto state = read_recovery_state(project.path());
  EXPECT_TRUE(state.ok()) << state.error();
  return state.ok() ? state.value() : RecoveryState{};
}

TEST(RecoveryJournal, IsReadBackWhateverTheDocumentsModificationTimes) {
  TempFolder project;
  const auto project_json = project.write("project.json", "{}");
  ASSERT_TRUE(write_recovery_journal(project.path(), R"({"files":[]})"));
  // A clock set wrong, or a checkout, once hid every journal behind a newer document.
  std::filesystem::last_write_time(project_json, std::filesystem::file_time_type::clock::now() + std::chrono::hours(2));
  const auto state = state_of(project);
  EXPECT_EQ(state.journal, std::optional<std::string>(R"({"files":[]})"));
  EXPECT_EQ(state.generation, 0u);
  EXPECT_FALSE(state.interrupted);
}

TEST(RecoveryJournal, ClearingRemovesItAndAMissingOneIsNoError) {
  TempFolder project;
  project.write("project.json", "{}");
  EXPECT_FALSE(state_of(project).journal);
  // Cleared here before any journal has been written, which still has to count as success.
  EXPECT_TRUE(clear_recovery_journal(project.path()));
  ASSERT_TRUE(write_recovery_journal(project.path(), "{}"));
  ASSERT_TRUE(clear_recovery_journal(project.path()));
  EXPECT_FALSE(std::filesystem::exists(project.path() / ".pokira/recovery/journal.json"));
  EXPECT_FALSE(state_of(project).journal);
}

TEST(RecoveryJournal, RefusesARecoveryFolderThatIsALink) {
  TempFolder project, elsewhere;
  project.write("project.json", "{}");
  project.make_folder(".pokira");
  // The link leads to an existing empty folder, so a write that followed it would succeed and
  // leave a file there; the emptiness check below would show it.
  std::filesystem::create_directory_symlink(elsewhere.path(), project.path() / ".pokira/recovery");
  EXPECT_FALSE(write_recovery_journal(project.path(), "{}"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_TRUE(is_excluded(".pokira", true)) << "exports leave the journal out";
}

// The order matters: the tests take the entries before the failing one as already written, and
// project.json comes last.
const std::vector<std::string> kSaved = {"scenes/a.json", "scenes/b.json", "scenes/c.json", "project.json"};

// The default makes tiny files; the kill test asks for 256 KiB each, about 1 MiB in all, which
// gives the kill more writing to land in.
std::vector<ProjectFileText> new_texts(std::size_t size = 8) {
  std::vector<ProjectFileText> files;
  for (const auto& path : kSaved) files.push_back({path, "new " + path + std::string(size, 'x')});
  return files;
}

void old_project(const TempFolder& project) {
  for (const auto& path : kSaved) project.write(path, "old " + path);
}

// Each file the state calls written holds exactly the new text, each other one exactly the old.
void expect_left_as_reported(const TempFolder& project, const InterruptedSave& left,
                             const std::vector<ProjectFileText>& files) {
  // A file in neither list would be compared as an unwritten one and could pass, so the totals are
  // checked too.
  EXPECT_EQ(left.written.size() + left.unwritten.size(), files.size());
  for (const auto& file : files) {
    const bool written = std::find(left.written.begin(), left.written.end(), file.path) != left.written.end();
    EXPECT_EQ(read_text(project.path() / file.path), written ? file.text : "old " + file.path) << file.path;
  }
}

TEST(CutShortSave, IsRecognisedAtEveryFileAndNamesWhichFilesHoldTheNewText) {
  const auto files = new_texts();
  for (std::size_t stop = 0; stop < files.size(); ++stop) {
    SCOPED_TRACE("stopped at " + files[stop].path);
    TempFolder project;
    old_project(project);
    // A folder where the file belongs fails the save there, as a full disk would.
    std::filesystem::remove(project.path() / files[stop].path);
    std::filesystem::create_directories(project.path() / files[stop].path);
    project.write(files[stop].path + "/keep", "");
    ASSERT_FALSE(save_project(project.path(), files, 1700000000).ok());

    const auto state = state_of(project);
    ASSERT_TRUE(state.interrupted);
    EXPECT_EQ(state.generation, 0u) << "a save that did not complete is no generation";
    // With stop = 2 the written list is scenes/a.json and scenes/b.json, and the unwritten one
    // begins with scenes/c.json, the file that failed.
    EXPECT_EQ(state.interrupted->written, std::vector<std::string>(kSaved.begin(), kSaved.begin() + stop));
    EXPECT_EQ(state.interrupted->unwritten.front(), files[stop].path);

    std::filesystem::remove_all(project.path() / files[stop].path);
    ASSERT_TRUE(save_project(project.path(), files, 1700000001).ok());
    const auto after = state_of(project);
    EXPECT_FALSE(after.interrupted) << "a completed save ends the cut-short one";
    EXPECT_EQ(after.generation, 1u);
  }
}

TEST(CutShortSave, AProcessKilledAnywhereInASaveLeavesWhatTheStateSays) {
  const auto files = new_texts(256 * 1024);
  for (const int delay_us : {0, 300, 1000, 3000, 6000, 10000, 20000, 40000}) {
    SCOPED_TRACE("killed after " + std::to_string(delay_us) + " µs");
    TempFolder project;
    old_project(project);
    const pid_t child = ::fork();
    if (child == 0) {
      // The child leaves through _exit, so the destructor of project does not run in it and delete
      // the folder the parent is about to examine.
      const auto saved = save_project(project.path(), files, 1700000000);
      ::_exit(saved.ok() ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
    ::kill(child, SIGKILL);
    // The parent waits for the child to be gone before it reads anything. The status is not looked
    // at, since the child may have finished before the signal.
    int status = 0;
    ::waitpid(child, &status, 0);

    const auto state = state_of(project);
    if (state.interrupted) {
      expect_left_as_reported(project, *state.interrupted, files);
      EXPECT_EQ(state.generation, 0u);
    } else {
      // Killed before the save began, or after it completed: all old, or all new and counted.
      const bool completed = state.generation == 1;
      // One answer holds for all four files, so a mixture of old and new texts that is not
      // reported as interrupted fails here.
      for (const auto& file : files) {
        EXPECT_EQ(read_text(project.path() / file.path), completed ? file.text : "old " + file.path) << file.path;
      }
    }
  }
}

}  // namespace
}  // namespace pokira
