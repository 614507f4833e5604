/*
 * Runs the command-line export from request to exit code, output stream and error stream. The
 * fixture builds a small studio folder with a player and a project next to it, and run() supplies
 * canned pages, so no window is needed. Later tests check how the exported game's title is picked
 * from project.json and how unreadable JSON is refused.
 */
#include "headless_export.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Gives each test its own studio, project and destination below one temporary root. Title and
// exeName differ in the project, so results show which of them named the game.
class HeadlessExportRun : public ::testing::Test {
 protected:
  HeadlessExportRun() {
    const auto player = root_.write("studio/pokira-player", "player");
    std::filesystem::permissions(player, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    root_.write("pottery/project.json", R"({"meta":{"title":"ろくろ工房","exeName":"Pottery"}})");
    root_.write("pottery/scenes/title.json", "{}");
  }

  // Empties both streams first, so a test that exports twice checks only the latest run's text.
  // Pages other than the two listed are answered as absent.
  int run(const HeadlessExport& request) {
    out_.str("");
    err_.str("");
    const PageSource pages = [](const std::string& path) -> std::optional<std::string> {
      if (path == "player-files.txt") return "index.html\n";
      if (path == "index.html") return "<html><head></head></html>";
      return std::nullopt;
    };
    return run_headless_export(request, exe_folder_, std::nullopt, pages, out_, err_);
  }

  // Must stay the first member: the paths below are initialised from it in declaration order.
  TempFolder root_;
  std::filesystem::path exe_folder_ = root_.path() / "studio";
  std::filesystem::path project_ = root_.path() / "pottery";
  std::filesystem::path destination_ = root_.path() / "out";
  std::ostringstream out_, err_;
};

TEST_F(HeadlessExportRun, PrintsEachStepAndTheResultLast) {
  ASSERT_EQ(run({destination_.native(), ExportKind::check, project_.native()}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(destination_ / "gamedata/scenes/title.json"));
  EXPECT_TRUE(out_.str().starts_with("  0% 下ごしらえ\n  5% 本体を写しています\n 20% データを写しています\n")) << out_.str();

  // Exports into the folder the check build just filled, which is why a clearing step at 12%
  // appears and the plain gamedata folder must be gone afterwards.
  ASSERT_EQ(run({destination_.native(), ExportKind::release, project_.native()}), 0) << err_.str();
  // The two files are the project's data files; the player is not counted there. The bytes do
  // include it: 2 for the scene's "{}", the size of project.json, and 6 for "player".
  const std::string result = R"({"dest":")" + display_path(destination_) + R"(","exe":"Pottery","files":2,"bytes":)" +
                             std::to_string(2 + std::filesystem::file_size(project_ / "project.json") + 6) + "}";
  EXPECT_EQ(out_.str(), "  0% 下ごしらえ\n  5% 本体を写しています\n 12% 前の中身を片付けています\n"
                        " 20% データを暗号化しています\n 94% 仕上げています\n100% できました\n" + result + "\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(destination_ / "gamedata.pak"));
  EXPECT_FALSE(std::filesystem::exists(destination_ / "gamedata"));
}

TEST_F(HeadlessExportRun, MakesAWebGameWithoutAPlayerProgram) {
  std::filesystem::remove(exe_folder_ / "pokira-player");
  ASSERT_EQ(run({destination_.native(), ExportKind::web, project_.native()}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(destination_ / "gamedata/scenes/title.json"));
  EXPECT_TRUE(std::filesystem::is_regular_file(root_.path() / "out.zip"));
  EXPECT_TRUE(out_.str().starts_with("  0% 下ごしらえ\n  5% プレイヤーを写しています\n")) << out_.str();
  // Cuts out the last line. The search starts at size - 2 to skip the final newline: for "a\nb\n"
  // it finds index 1, so the text from index 2, "b", is parsed.
  const auto result = nlohmann::json::parse(out_.str().substr(out_.str().rfind('\n', out_.str().size() - 2) + 1));
  EXPECT_EQ(result["zip"], display_path(root_.path() / "out.zip"));
  EXPECT_TRUE(read_text(destination_ / "説明書.txt").starts_with("Pottery（Web 版）\n")) << "named after the exe name";
}

TEST_F(HeadlessExportRun, FindsTheProjectAsTheHostDoesWhenNoneIsNamed) {
  // The remembered path ends in a newline here and has none in the failure test below; both forms
  // occur, so the reader has to drop it.
  root_.write("studio/last_project.txt", project_.native() + "\n");
  ASSERT_EQ(run({destination_.native(), ExportKind::check, std::nullopt}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(destination_ / "Pottery"));
}

TEST_F(HeadlessExportRun, FailsOnTheErrorStreamWithTheExportsMessage) {
  // A valid project is remembered on purpose: if the export fell back to it, the mistyped folder
  // would succeed instead of returning 1.
  root_.write("studio/last_project.txt", project_.native());
  const auto not_a_project = root_.make_folder("typo");
  EXPECT_EQ(run({destination_.native(), ExportKind::check, not_a_project.native()}), 1);
  EXPECT_EQ(err_.str(), "project.json が見つかりません: " + not_a_project.native() + "\n")
      << "a named folder is never replaced by another project";
  EXPECT_EQ(out_.str(), "  0% 下ごしらえ\n");

  std::filesystem::remove(exe_folder_ / "pokira-player");
  EXPECT_EQ(run({destination_.native(), ExportKind::check, project_.native()}), 1);
  EXPECT_TRUE(err_.str().starts_with("Player のひな型が見つかりません。\n")) << err_.str();
  // The player is looked for before the first progress line, whereas a missing project is noticed
  // only after it.
  EXPECT_EQ(out_.str(), "");
}

struct TitleCase {
  std::string name;
  std::string project_json;
  std::string title;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TitleCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const TitleCase& title_case, std::ostream* stream) { *stream << title_case.name; }

class ExportTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ExportTitle, IsTheExeNameElseTheTitle) {
  TempFolder project;
  project.write("project.json", GetParam().project_json);
  const auto title = export_title(project.path());
  ASSERT_TRUE(title.ok()) << title.error();
  EXPECT_EQ(title.value(), GetParam().title);
}

// An exeName that is blank or not text counts as absent, and without a usable title the result is
// empty, not an error. The JSON parser turns \t into a tab, so the blank name is a space and a
// tab. Case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExportTitle,
                         ::testing::Values(TitleCase{"exe_name", R"({"meta":{"title":"T","exeName":"E"}})", "E"},
                                           TitleCase{"blank_exe_name", R"({"meta":{"title":"T","exeName":" \t"}})", "T"},
                                           TitleCase{"exe_name_not_text", R"({"meta":{"title":"T","exeName":3}})", "T"},
                                           TitleCase{"no_meta", R"({"scenes":[]})", ""},
                                           TitleCase{"not_an_object", R"([1,2])", ""}),
                         [](const auto& info) { return info.param.name; });

// 1e99999 lies far above the largest double, about 1.8e308. It sits in a field the title does not
// use, yet the whole file is refused.
TEST(ExportTitleOfBrokenJson, IsRefused) {
  // A number too large for a double is refused like broken text, never thrown past the export.
  for (const auto* broken : {"{\"meta\":", R"({"meta":{"title":"T","w":1e99999}})"}) {
    TempFolder project;
    project.write("project.json", broken);
    const auto title = export_title(project.path());
    ASSERT_FALSE(title.ok()) << broken;
    EXPECT_TRUE(title.error().starts_with((project.path() / "project.json").native() + " の JSON を読めませんでした: "))
        << title.error();
  }
}

}  // namespace
}  // namespace pokira
