/*
 * Checks which folder is taken as the project when several places could supply one: the current
 * project, the start argument, the remembered path in last_project.txt, then gamedata beside the
 * executable. Parameterised cases settle that order. The LastProjectFile tests cover how the
 * remembered text is read and written, with a fresh HostContext standing for the next run of the
 * host, so whatever it knows must have come through the file.
 */
#include "project_root.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// The four places a project may come from, each a folder of the fixture.
enum class Candidate { Current, Argument, Remembered, Exported };

struct CandidateCase {
  std::string name;
  std::vector<Candidate> with_project;  // candidates that are given and hold a project.json
  std::vector<Candidate> without;       // candidates that are given but hold no project.json
  // Empty when no candidate holds a project and nothing may be resolved.
  std::optional<Candidate> winner;
};

void PrintTo(const CandidateCase& candidate_case, std::ostream* stream) { *stream << candidate_case.name; }

// Gives every candidate its own folder, so the resolved path alone shows which one won.
class ProjectCandidates : public ::testing::TestWithParam<CandidateCase> {
 protected:
  std::filesystem::path folder_of(Candidate candidate) const {
    switch (candidate) {
      case Candidate::Current:
        return folder_.path() / "current";
      case Candidate::Argument:
        return folder_.path() / "argument";
      case Candidate::Remembered:
        return folder_.path() / "remembered";
      case Candidate::Exported:
        return exe_folder_ / "gamedata";
    }
    // Not reached for the four enumerators; it gives the function a return value on every path.
    return {};
  }

  // Makes the given candidates' folders and returns the first argument they call for.
  std::optional<std::string> give(const std::vector<Candidate>& given) const {
    // Only Argument and Remembered need more than a folder: one becomes the returned argument, the
    // other is written to last_project.txt. Current is set by the test itself, and Exported is
    // found by its fixed place.
    std::optional<std::string> argument;
    for (const auto candidate : given) {
      const auto folder = folder_of(candidate);
      std::filesystem::create_directories(folder);
      if (candidate == Candidate::Argument) argument = folder.native();
      if (candidate == Candidate::Remembered) folder_.write("exe/last_project.txt", folder.native());
    }
    return argument;
  }

  TempFolder folder_;
  std::filesystem::path exe_folder_ = folder_.make_folder("exe");
};

TEST_P(ProjectCandidates, TheFirstCandidateHoldingAProjectWins) {
  const auto& param = GetParam();
  // Joins both lists, since a folder without project.json must still be offered in order to show
  // that it is passed over.
  auto given = param.with_project;
  given.insert(given.end(), param.without.begin(), param.without.end());
  for (const auto candidate : param.with_project) folder_.write(folder_of(candidate) / "project.json", "{}");
  HostContext context(exe_folder_, give(given));
  if (std::find(given.begin(), given.end(), Candidate::Current) != given.end()) {
    // Uses the member and not the free set_current_project, which also writes last_project.txt and
    // would overwrite the Remembered candidate.
    context.set_current_project(folder_of(Candidate::Current).native());
  }

  const auto root = resolve_project_root(context);
  if (param.winner) {
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(*root, folder_of(*param.winner));
    EXPECT_EQ(data_root(context), folder_of(*param.winner));
  } else {
    EXPECT_FALSE(root.has_value()) << *root;
    // resolve_project_root may find nothing, but data_root still answers with gamedata, even in
    // the nothing_given case where that folder was not made.
    EXPECT_EQ(data_root(context), exe_folder_ / "gamedata");
  }
}

using enum Candidate;
// The first four cases drop the strongest candidate one at a time, so each place gets to win once.
// The next shows that being named is not enough without a project.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectCandidates,
    ::testing::Values(
        CandidateCase{"all_four", {Current, Argument, Remembered, Exported}, {}, Current},
        CandidateCase{"argument_before_remembered", {Argument, Remembered, Exported}, {}, Argument},
        CandidateCase{"remembered_before_exported", {Remembered, Exported}, {}, Remembered},
        CandidateCase{"exported_alone", {Exported}, {}, Exported},
        CandidateCase{"folders_without_project_are_passed_over", {Remembered}, {Current, Argument}, Remembered},
        CandidateCase{"all_given_none_a_project", {}, {Current, Argument, Remembered, Exported}, std::nullopt},
        CandidateCase{"nothing_given", {}, {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

class LastProjectFile : public ::testing::Test {
 protected:
  LastProjectFile() { folder_.write("pottery/project.json", "{}"); }

  // Replaces the remembered text, then resolves with no argument and no current project, so just
  // that text and gamedata can decide.
  std::optional<std::filesystem::path> resolve_with(std::string_view contents) const {
    folder_.write("exe/last_project.txt", contents);
    return resolve_project_root(HostContext(exe_folder_, std::nullopt));
  }

  TempFolder folder_;
  std::filesystem::path exe_folder_ = folder_.make_folder("exe");
  std::filesystem::path project_ = folder_.path() / "pottery";
};

TEST_F(LastProjectFile, IsUnderstoodWithByteOrderMarksAndLineEnds) {
  // Covers the bare path, one and two byte order marks, LF and CRLF ends, and surrounding blanks
  // including the ideographic space U+3000. All must give the same folder.
  for (const auto& contents : {project_.native(), "\xEF\xBB\xBF" + project_.native() + "\n",
                               "\xEF\xBB\xBF\xEF\xBB\xBF" + project_.native() + "\r\n",
                               " \t" + project_.native() + "\u3000\n\n"}) {
    const auto root = resolve_with(contents);
    ASSERT_TRUE(root.has_value()) << contents;
    EXPECT_EQ(*root, project_);
  }
}

TEST_F(LastProjectFile, IsSkippedWhenEmptyOrNamingNoProject) {
  // With a project in gamedata, a skipped file shows as falling through to it instead of as no
  // result.
  folder_.write("exe/gamedata/project.json", "{}");
  // The second text is a mark and blanks, which leaves no path; the third adds a stray byte and so
  // names a folder that does not exist.
  for (const auto& contents : {std::string(), std::string("\xEF\xBB\xBF \n"), project_.native() + "\xFF"}) {
    EXPECT_EQ(resolve_with(contents), exe_folder_ / "gamedata") << contents;
  }
}

TEST_F(LastProjectFile, NeedsProjectJsonToBeARegularFile) {
  // Makes a folder called project.json, so a test for mere existence would accept it. There is no
  // gamedata project here, so the result is empty.
  folder_.make_folder("folder_project/project.json");
  EXPECT_EQ(resolve_with((folder_.path() / "folder_project").native()), std::nullopt);
}

TEST_F(LastProjectFile, IsWrittenWhenAProjectIsChosenAndFoundInTheNextRun) {
  HostContext this_run(exe_folder_, std::nullopt);
  // The "./" must be gone from both the context and the file.
  set_current_project(this_run, folder_.path() / "./pottery");

  const auto display = display_path(project_);
  EXPECT_EQ(this_run.current_project(), display);
  EXPECT_EQ(read_text(exe_folder_ / "last_project.txt"), display);
  EXPECT_EQ(resolve_project_root(this_run), std::filesystem::path(display));

  // Shares no state with this_run but the executable's folder, so the path can only come from
  // last_project.txt.
  const HostContext next_run(exe_folder_, std::nullopt);
  EXPECT_EQ(resolve_project_root(next_run), std::filesystem::path(display));
}

// A folder whose name is not UTF-8 is kept by its real bytes; its display text, with U+FFFD in it,
// names no folder and would let another project take its place.
TEST_F(LastProjectFile, AFolderNameThatIsNotUtf8IsKeptByItsRealBytesInThisRunAndTheNext) {
  folder_.write("caf\xE9/project.json", "{}");
  folder_.write("other/project.json", "{}");
  const auto real = std::filesystem::canonical(folder_.path() / "caf\xE9");
  // The argument names a valid project, so losing the current one would show up as "other" and not
  // as an empty result.
  HostContext this_run(exe_folder_, (folder_.path() / "other").native());
  set_current_project(this_run, folder_.path() / "./caf\xE9");
  EXPECT_EQ(resolve_project_root(this_run), real);
  EXPECT_EQ(data_root(this_run), real);

  const HostContext next_run(exe_folder_, std::nullopt);
  EXPECT_EQ(resolve_project_root(next_run), real);
  // The single byte E9 is not valid UTF-8 and becomes U+FFFD, so the display text cannot be turned
  // back into the real path.
  EXPECT_EQ(display_path(real), path_text(real.parent_path()) + "/caf\uFFFD") << "the display text is for display only";
}

TEST_F(LastProjectFile, FailingToWriteItStillSetsTheCurrentProject) {
  // The executable's folder does not exist, so last_project.txt cannot be written. The choice must
  // still hold for this run, and the folder must not be created on the way.
  HostContext context(folder_.path() / "missing_exe_folder", std::nullopt);
  set_current_project(context, project_);

  EXPECT_EQ(context.current_project(), display_path(project_));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "missing_exe_folder"));
}

}  // namespace
}  // namespace pokira
