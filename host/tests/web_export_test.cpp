#include "web_export.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;
using Tree = std::map<std::string, std::string>;  // path → bytes; folders end in "/" and hold ""

Tree tree_of(const std::filesystem::path& folder) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto name = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_directory()) tree[name + "/"] = "";
    else tree[name] = read_text(entry.path());
  }
  return tree;
}

// Read back with libzip itself: names as stored, bytes as a reader unpacks them.
Tree tree_of_zip(const std::filesystem::path& file) {
  Tree tree;
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return tree;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (entry != nullptr) {
      zip_fread(entry, bytes.data(), bytes.size());
      zip_fclose(entry);
    }
    tree[stat.name] = bytes;
  }
  zip_discard(archive);
  return tree;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kPage = "<!doctype html>\n<html><head><title>Pokira Player</title>\n</head><body></body></html>\n";

class WebExport : public ::testing::Test {
 protected:
  WebExport() {
    root_.write("pottery/project.json", R"({"meta":{"title":"ろくろ工房"}})");
    root_.write("pottery/scenes/title.json", "{}");
    root_.write("pottery/assets/kiln/bg.png", "png!");
    root_.write("pottery/notes.md", "# not game data");
    root_.write("pottery/.release", "");
    root_.write("pottery/.pokira/backups/1/project.json", "{}");
  }

  Result<nlohmann::ordered_json> run(const std::string& title = "Kiln: Fire? ") {
    steps_.clear();
    return export_web_game({project_, destination_, [this](const std::string& path) -> std::optional<std::string> {
                              const auto found = pages_.find(path);
                              if (found == pages_.end()) return std::nullopt;
                              return found->second;
                            },
                            title},
                           [this](const std::string& step, unsigned percent) {
                             steps_.emplace_back(step, percent);
                             if (mishap_.step == step && percent >= mishap_.percent) std::exchange(mishap_, {}).happen();
                           });
  }

  TempFolder root_;
  std::filesystem::path project_ = root_.path() / "pottery";
  // A name with spaces, Japanese and shell metacharacters.
  std::filesystem::path destination_ = root_.path() / "公開 $(web) & 'a';b";
  std::filesystem::path zip_ = root_.path() / "公開 $(web) & 'a';b.zip";
  std::map<std::string, std::string> pages_ = {
      {"player-files.txt", "index.html\nfavicon.ico\nassets/player.js\nassets/fonts/a.woff2\n"},
      {"index.html", kPage},
      {"favicon.ico", "icon"},
      {"assets/player.js", "boot();"},
      {"assets/fonts/a.woff2", "font"},
      {"studio.html", "not the player's"},
  };
  std::vector<std::pair<std::string, unsigned>> steps_;
  // Something that goes wrong when the export reaches a step, as a full disk or another program would.
  struct Mishap {
    std::string step;
    unsigned percent = 0;
    std::function<void()> happen;
  } mishap_;
};

TEST_F(WebExport, WritesTheFolderAndAZipOfTheSameFilesBesideIt) {
  const auto exported = run();
  ASSERT_TRUE(exported.ok()) << exported.error();
  const auto folder = tree_of(destination_);
  const std::string readme =
      "Kiln_ Fire_（Web 版）\n\n"
      "このフォルダを Web サーバーに置き、index.html をブラウザーで開いてください。インストールは要りません。\n"
      "index.html をファイルとして直接開くと gamedata/ を読めないため、必ず HTTP で配信してください。\n"
      "ゲーム投稿サイトには、このフォルダの中身をまとめた zip（一番上に index.html があるもの）をそのまま使えます。\n"
      "※素材とデータは暗号化されていません。遊ぶ人は誰でも中身を読めます。\n";
  EXPECT_EQ(folder, (Tree{{"assets/", ""},
                          {"assets/fonts/", ""},
                          {"assets/fonts/a.woff2", "font"},
                          {"assets/player.js", "boot();"},
                          {"favicon.ico", "icon"},
                          {"gamedata/", ""},
                          {"gamedata/assets/", ""},
                          {"gamedata/assets/kiln/", ""},
                          {"gamedata/assets/kiln/bg.png", "png!"},
                          {"gamedata/project.json", R"({"meta":{"title":"ろくろ工房"}})"},
                          {"gamedata/scenes/", ""},
                          {"gamedata/scenes/title.json", "{}"},
                          {"index.html", "<!doctype html>\n<html><head><title>Pokira Player</title>\n"
                                         "<meta name=\"pokira-build\" content=\"web\">\n</head><body></body></html>\n"},
                          {"説明書.txt", readme}}))
      << "the project's .release, notes and studio folder stay out; so do the studio's pages";
  EXPECT_EQ(tree_of_zip(zip_), folder);

  const auto page_bytes = 7 + 4 + 4 + std::string(kPage).size() + 41;
  EXPECT_EQ(exported.value().dump(),
            R"({"dest":")" + destination_.native() + R"(","zip":")" + zip_.native() + R"(","files":3,"bytes":)" +
                std::to_string(page_bytes + read_text(project_ / "project.json").size() + 4 + 2) +
                R"(,"zipBytes":)" + std::to_string(std::filesystem::file_size(zip_)) + "}");
  ASSERT_GE(steps_.size(), 8u);
  EXPECT_EQ(std::vector(steps_.begin(), steps_.begin() + 3),
            (std::vector<std::pair<std::string, unsigned>>{{"下ごしらえ", 0}, {"プレイヤーを写しています", 5}, {"データを写しています", 20}}));
  EXPECT_EQ(std::vector(steps_.end() - 2, steps_.end()),
            (std::vector<std::pair<std::string, unsigned>>{{"仕上げています", 94}, {"できました", 100}}));
  EXPECT_TRUE(std::is_sorted(steps_.begin(), steps_.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
  EXPECT_NE(std::find(steps_.begin(), steps_.end(), std::pair<std::string, unsigned>{"zip にまとめています", 70}), steps_.end());
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}))
      << "nothing of the work in progress is left";
}

TEST_F(WebExport, ReplacesAnEarlierExportWhole) {
  ASSERT_TRUE(run().ok());
  std::filesystem::remove(project_ / "assets/kiln/bg.png");
  pages_["assets/player.js"] = "boot(2);";
  const auto again = run();
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_FALSE(std::filesystem::exists(destination_ / "gamedata/assets/kiln/bg.png"));
  EXPECT_EQ(read_text(destination_ / "assets/player.js"), "boot(2);");
  EXPECT_EQ(tree_of_zip(zip_), tree_of(destination_));
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "favicon.ico", "gamedata", "index.html", "説明書.txt"}));
}

TEST_F(WebExport, AFailureLeavesTheEarlierExportAndZipAsTheyWere) {
  ASSERT_TRUE(run().ok());
  const auto folder = tree_of(destination_);
  const auto zip = read_text(zip_);

  pages_.erase("assets/player.js");
  const auto incomplete = run();
  ASSERT_FALSE(incomplete.ok());
  EXPECT_EQ(incomplete.error(), "プレイヤーのページがそろっていません: assets/player.js");
  pages_["assets/player.js"] = "boot(2);";

  // A staged file that vanishes while the zip is written fails libzip at its very end.
  mishap_ = {"zip にまとめています", 71, [this] {
                for (const auto& entry : std::filesystem::directory_iterator(destination_)) {
                  if (entry.path().filename().native().starts_with(".web.")) std::filesystem::remove(entry.path() / "index.html");
                }
              }};
  const auto unzipped = run();
  ASSERT_FALSE(unzipped.ok());
  EXPECT_TRUE(unzipped.error().starts_with("zip を書けません: ")) << unzipped.error();

  EXPECT_EQ(tree_of(destination_), folder);
  EXPECT_EQ(read_text(zip_), zip);
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}))
      << "no half-written zip, and nothing of the work in progress";
}

TEST_F(WebExport, PutsTheEarlierFolderBackWhenTheZipCannotTakeItsName) {
  ASSERT_TRUE(run().ok());
  const auto folder = tree_of(destination_);
  pages_["assets/player.js"] = "boot(2);";
  mishap_ = {"仕上げています", 94, [this] {
                std::filesystem::remove(zip_);
                root_.write(zip_ / "taken.txt", "a folder came in the zip's way");
              }};
  const auto refused = run();
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().starts_with("書き出しを仕上げられません: ")) << refused.error();
  EXPECT_EQ(tree_of(destination_), folder);
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "favicon.ico", "gamedata", "index.html", "説明書.txt"}));
}

TEST_F(WebExport, ClearsWhatAKilledExportLeftAndRefusesOtherThings) {
  const auto dead = std::to_string(testing::ended_process());
  root_.write(destination_ / (".web." + dead + ".0.tmp/index.html"), "half a page");
  root_.write(destination_ / "gamedata/project.json", "{}");
  root_.write(root_.path() / ("." + zip_.filename().native() + "." + dead + ".2.tmp.Ab3dEf"), "half a zip by libzip");
  const auto running = root_.write(root_.path() / ("." + zip_.filename().native() + ".1.3.tmp"), "an export still running");
  ASSERT_TRUE(run().ok());
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "favicon.ico", "gamedata", "index.html", "説明書.txt"}));
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{running.filename(), "pottery", destination_.filename(), zip_.filename()}));

  const auto program = root_.write(destination_ / "Kiln_ Fire_", "a check build's program");
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  root_.write(destination_ / "saves/1.json", "{}");
  const auto refused = run();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "空のフォルダか、前に書き出した場所を選んでください。\n"
                             "選ばれた場所には、書き出しと関係のないものがあります: Kiln_ Fire_ / saves");
}

TEST_F(WebExport, RefusesTheProjectAndAZipPlaceTakenByAFolder) {
  destination_ = project_ / "web";
  const auto inside = run();
  ASSERT_FALSE(inside.ok());
  EXPECT_TRUE(inside.error().starts_with("プロジェクトと重なる場所へは書き出せません。\n")) << inside.error();

  destination_ = root_.path() / "web";
  std::filesystem::create_directories(root_.path() / "web.zip");
  const auto taken = run();
  ASSERT_FALSE(taken.ok());
  EXPECT_EQ(taken.error(), "zip を置く場所にファイルではないものがあります: " + (root_.path() / "web.zip").native());
  EXPECT_TRUE(std::filesystem::is_empty(root_.path() / "web"));
}

}  // namespace
}  // namespace pokira
