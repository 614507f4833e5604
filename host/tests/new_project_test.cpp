/*
 * Creates projects in a temporary folder and reads the written files back as text or parsed JSON.
 * The tests follow one path: create_project_folder takes a host context, a target folder and a
 * title, writes the starting files, and records the project in the context and beside the program.
 * Two of them make it fail and check that the context then still has no current project.
 */
#include "new_project.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "os_error.hpp"
#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using nlohmann::json;
using testing::read_text;
using testing::TempFolder;

// Each test gets its own root with a separate program folder and target folder, so nothing carries
// over between tests.
class NewProject : public ::testing::Test {
 protected:
  json document(const std::string& relative) const { return json::parse(read_text(folder_ / relative)); }

  // Declared first because the members below are initialised from it, in declaration order.
  TempFolder root_;
  std::filesystem::path exe_folder_ = root_.make_folder("exe");
  // Not created here: both games and new are left for create_project_folder to make, unless a test
  // writes into the folder first.
  std::filesystem::path folder_ = root_.path() / "games/new";
  HostContext context_{exe_folder_, std::nullopt};
};

TEST_F(NewProject, CreatesAProjectThatOpensOnItsTitleScene) {
  // The surrounding spaces and the newline are trimmed from the title. The inner quotes stay in
  // the title but become underscores in exeName, which has to serve as a file name.
  const auto created = create_project_folder(context_, folder_, "  窯の \"火\"\n ");
  ASSERT_TRUE(created.ok()) << created.error();
  EXPECT_EQ(created.value(), folder_.native());
  for (const auto* subfolder : {"assets", "audio", "fonts", "scenes"}) {
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / subfolder)) << subfolder;
  }
  EXPECT_EQ(read_text(folder_ / "manifest.json"), "[]\n");
  EXPECT_EQ(read_text(folder_ / "fonts.json"), "[]\n");

  const auto project = document("project.json");
  EXPECT_EQ(project["formatVersion"], "0.1");
  EXPECT_EQ(project["meta"], json::parse(R"({"title":"窯の \"火\"","exeName":"窯の _火_","version":"0.1.0","virtualWidth":1920,"virtualHeight":1080})"));
  EXPECT_EQ(project["defaultDifficulty"], "normal");
  EXPECT_EQ(project["difficulties"], json::parse(R"([{"id":"normal","label":"ふつう","gainScale":{"progress":1}}])"));
  EXPECT_EQ(project["gauges"],
            json::parse(R"([{"id":"progress","label":"進み具合","min":0,"max":100,"initial":0,"color":"#378ef0"}])"));
  EXPECT_EQ(project["states"], json::array());
  EXPECT_EQ(project["flags"], json::array());
  EXPECT_EQ(project["startScene"], "title");
  EXPECT_EQ(project["scenes"], json::parse(R"(["scenes/title.json","scenes/main.json"])"));

  const auto title = document("scenes/title.json");
  EXPECT_EQ(title["id"], "title");
  const auto& title_window = title["windows"][0];
  EXPECT_EQ(title_window["id"], "title_main");
  EXPECT_EQ(title_window["rect"], json::parse(R"({"x":0,"y":0,"w":1,"h":1})"));
  EXPECT_EQ(title_window["layers"][0]["text"]["value"], "窯の \"火\"");
  // The button names act_start, the scene's first action has that id, and its effect goes to the
  // scene main. If one of these ids changed alone, the start button would lead nowhere.
  EXPECT_EQ(title_window["buttons"][0]["action"], json::parse(R"({"type":"action","id":"act_start"})"));
  EXPECT_EQ(title["actions"][0]["id"], "act_start");
  EXPECT_EQ(title["actions"][0]["effects"], json::parse(R"([{"type":"gotoScene","id":"main"}])"));

  const auto main = document("scenes/main.json");
  EXPECT_EQ(main["id"], "main");
  EXPECT_EQ(main["enabledGauges"], json::parse(R"(["progress"])"));
  EXPECT_EQ(main["windows"][0]["id"], "win_main");
  EXPECT_EQ(main["windows"][0]["layers"].size(), 1u);

  EXPECT_EQ(context_.current_project(), display_path(folder_));
  // The path is also written beside the program, outside the project itself.
  EXPECT_EQ(read_text(exe_folder_ / "last_project.txt"), display_path(folder_));
}

TEST_F(NewProject, NamesABlankTitleNewWork) {
  // U+3000 is the ideographic space, three bytes in UTF-8, so trimming ASCII blanks alone would
  // leave this title non-empty.
  ASSERT_TRUE(create_project_folder(context_, folder_, " \u3000 ").ok());
  EXPECT_EQ(document("project.json")["meta"]["title"], "新しい作品");
  EXPECT_EQ(document("project.json")["meta"]["exeName"], "新しい作品");
  EXPECT_EQ(document("scenes/title.json")["windows"][0]["layers"][0]["text"]["value"], "新しい作品");
}

TEST_F(NewProject, GoesIntoAFolderWithOtherThingsButNeverOverAProject) {
  root_.write("games/new/notes.txt", "kept");
  ASSERT_TRUE(create_project_folder(context_, folder_, "first").ok());
  EXPECT_EQ(read_text(folder_ / "notes.txt"), "kept");

  // A fresh context starts without a current project, so the last check can tell that the refused
  // attempt did not set one.
  HostContext second_run(exe_folder_, std::nullopt);
  const auto again = create_project_folder(second_run, folder_, "second");
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error(),
            "ここには既にプロジェクトがあります。\n上書きしないよう、別の（空の）フォルダを選んでください。\n\n" +
                display_path(folder_));
  EXPECT_EQ(document("project.json")["meta"]["title"], "first");
  EXPECT_EQ(second_run.current_project(), std::nullopt);
}

TEST_F(NewProject, ReportsTheSubfolderItCannotMake) {
  // A regular file already holds the name fonts, so making the folder there fails with EEXIST. The
  // error names that subfolder and adds the system's reason.
  root_.write("games/new/fonts", "a file where the folder belongs");
  const auto created = create_project_folder(context_, folder_, "x");
  ASSERT_FALSE(created.ok());
  EXPECT_EQ(created.error(), "fonts/ を作れません: " + os_error_text(EEXIST));
  EXPECT_EQ(context_.current_project(), std::nullopt);
}

}  // namespace
}  // namespace pokira
