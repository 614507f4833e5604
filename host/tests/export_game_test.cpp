/*
 * Runs export_game on a small project in a temporary folder and checks the result, the files on
 * disk and the reported progress steps. The fixture lays out the project and a stand-alone player
 * program, and run() exports them with the current member paths, so a test redirects an export by
 * changing a member first. Several tests export repeatedly into one destination, because what an
 * earlier export left there decides what the next one clears, keeps or refuses. A derived fixture
 * repeats this on a tiny mounted file system, and the last tests cover the search for the player
 * program.
 */
#include "export_game.hpp"

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "exe_name.hpp"
#include "os_error.hpp"
#include "pak.hpp"
#include "paths.hpp"
#include "player_template.hpp"
#include "temp_folder.hpp"
#include "temporary_name.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;
using Steps = std::vector<std::pair<std::string, unsigned>>;

// Directory iteration has no fixed order, so the list is sorted to compare with a literal one. The
// order is by bytes: "Kiln_ Fire_" comes before "gamedata", and Japanese names come last. Empty
// folders do not show up.
std::vector<std::string> files_below(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The member initializers run before the constructor body and in declaration order. root_ must
// therefore stay first, since project_, player_ and destination_ are built from it, and player_
// already writes its file there.
class ExportGame : public ::testing::Test {
 protected:
  ExportGame() {
    root_.write("pottery/project.json", R"({"meta":{"title":"ろくろ工房"}})");
    root_.write("pottery/scenes/title.json", "{}");
    root_.write("pottery/assets/kiln/bg.png", "png!");
    root_.write("pottery/notes.md", "# not game data");
    root_.write("pottery/lines.CSV", "id,text");
    root_.write("pottery/tools/gen.mjs", "export {}");
    root_.write("pottery/recordings/playthrough.json", "{}");
    root_.write("pottery/.release", "");
    root_.write("pottery/.pokira/backups/1/project.json", "{}");
    // The target is not created, so this link dangles. An export has to leave it out and name it
    // in "skipped" rather than fail.
    std::filesystem::create_symlink(project_ / "assets/moved.png", project_ / "assets/dangling.png");
    // The first export test expects the copied program to be executable, so the source needs its
    // execute bits set here.
    std::filesystem::permissions(player_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec);
  }

  // The steps are cleared first, so steps_ describes just the latest run. The default title has
  // characters to replace and a space to trim; it ends up as "Kiln_ Fire_".
  Result<nlohmann::ordered_json> run(bool release, const std::string& title = "Kiln: Fire? ") {
    steps_.clear();
    return export_game({project_, destination_, player_, title, release},
                       [this](const std::string& step, unsigned percent) { steps_.emplace_back(step, percent); });
  }

  TempFolder root_;
  std::filesystem::path project_ = root_.path() / "pottery";
  std::filesystem::path player_ = root_.write("studio/pokira-player", "#!player program");
  std::filesystem::path destination_ = root_.path() / "out/game";
  // What an export of this project must contain. The notes, the CSV, the tools, the recordings,
  // .release and .pokira are laid down by the constructor to prove that they stay out.
  const std::vector<std::string> game_files_ = {"assets/kiln/bg.png", "project.json", "scenes/title.json"};
  // The 4 is the length of "png!" and the 2 that of "{}" in scenes/title.json. The player's 16
  // bytes are not included; the tests add them where a result counts them.
  std::uint64_t game_bytes() const { return std::filesystem::file_size(project_ / "project.json") + 4 + 2; }
  Steps steps_;
};

TEST_F(ExportGame, ExportsBothKindsTwiceIntoOneFolder) {
  const auto check = run(false);
  ASSERT_TRUE(check.ok()) << check.error();
  // The whole text is compared, so the order of the keys counts too. "files" is 3 because it
  // leaves out the player and the read-me, while "bytes" includes the player's 16 bytes but not
  // the read-me.
  EXPECT_EQ(check.value().dump(), R"({"dest":")" + display_path(destination_) + R"(","exe":"Kiln_ Fire_","files":3,"bytes":)" +
                                      std::to_string(game_bytes() + 16) +
                                      R"(,"skipped":["assets/dangling.png: )" + os_error_text(ENOENT) + R"("]})")
      << "the project's .release is never copied, and the dangling link is said";
  EXPECT_EQ(files_below(destination_ / "gamedata"), game_files_);
  EXPECT_EQ(read_text(destination_ / "Kiln_ Fire_"), "#!player program");
  EXPECT_NE(std::filesystem::status(destination_ / "Kiln_ Fire_").permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
  EXPECT_EQ(read_text(destination_ / "説明書.txt"),
            "Kiln_ Fire_（確認用ビルド）\n\nKiln_ Fire_ を実行してください。インストールは要りません。\n"
            "素材とデータは隣の gamedata/ フォルダから読み込みます（暗号化なし）。\n"
            "Kiln_ Fire_ と gamedata/ は必ず同じ場所に置いてください。\n"
            "※これは中身が見える確認用です。配布にはリリースビルドを使ってください。\n\n"
            "確認用のキー（H で HUD とキーの一覧を出し入れします）:\n"
            "  R 手のリセット / V 当たり判定表示 / 1-6 ゲージ送り / N 最初から\n"
            "  C 色調整 / A 配置調整 / T 自己テスト / B ベンチ\n");
  // The copying runs from 20 to 94 percent over three files. Each file adds 74/3 and the result is
  // rounded down: 20 + 24 = 44, 20 + 49 = 69, 20 + 74 = 94.
  EXPECT_EQ(steps_, (Steps{{"下ごしらえ", 0}, {"本体を写しています", 5}, {"データを写しています", 20},
                           {"データを写しています", 44}, {"データを写しています", 69}, {"データを写しています", 94},
                           {"仕上げています", 94}, {"できました", 100}}));

  // The second run finds the data of the first, so a clearing step at 12 percent appears after the
  // program has been copied.
  ASSERT_TRUE(run(false).ok());
  EXPECT_EQ(steps_[2], (std::pair<std::string, unsigned>{"前の中身を片付けています", 12}));

  // Switching to a release build must replace the gamedata folder with a pak. Were both left, the
  // destination would hold two copies of the data, one of them unencrypted.
  const auto release = run(true);
  ASSERT_TRUE(release.ok()) << release.error();
  EXPECT_EQ(release.value()["files"], 3);
  EXPECT_EQ(release.value()["bytes"], game_bytes() + 16);
  EXPECT_FALSE(std::filesystem::exists(destination_ / "gamedata")) << "the check build's data is gone";
  const auto index = read_pak(destination_ / "gamedata.pak").index;
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->entries.size(), 3u);
  // Reading the entry back from the pak shows that the content survives encryption, not just the
  // name.
  EXPECT_EQ(index->entries.at("project.json"), R"({"meta":{"title":"ろくろ工房"}})");
  EXPECT_EQ(read_text(destination_ / "説明書.txt"),
            "Kiln_ Fire_\n\nKiln_ Fire_ を実行してください。インストールは要りません。\n"
            "素材とデータは暗号化された gamedata.pak から読み込みます。\n"
            "Kiln_ Fire_ と gamedata.pak は必ず同じ場所に置いてください。\n");
  EXPECT_EQ(steps_, (Steps{{"下ごしらえ", 0}, {"本体を写しています", 5}, {"前の中身を片付けています", 12},
                           {"データを暗号化しています", 20}, {"仕上げています", 94}, {"できました", 100}}));

  // Now the switch goes the other way and the title changes too. The pak disappears, but the
  // program under the old title stays, so both executables are in the final list.
  ASSERT_TRUE(run(true).ok());
  ASSERT_TRUE(run(false, "Other name").ok());
  EXPECT_FALSE(std::filesystem::exists(destination_ / "gamedata.pak")) << "the release build's pak is gone";
  EXPECT_EQ(files_below(destination_),
            (std::vector<std::string>{"Kiln_ Fire_", "Other name", "gamedata/assets/kiln/bg.png", "gamedata/project.json",
                                      "gamedata/scenes/title.json", "説明書.txt"}));
}

// Covers the three ways to overlap: the project itself, a folder inside it, and a folder that
// contains it.
TEST_F(ExportGame, RefusesDestinationsThatOverlapTheProject) {
  for (const auto& destination : {project_, project_ / "export", root_.path()}) {
    destination_ = destination;
    const auto refused = run(false);
    ASSERT_FALSE(refused.ok()) << destination;
    const std::string indent(13, ' ');
    EXPECT_EQ(refused.error(), "プロジェクトと重なる場所へは書き出せません。\n" + indent +
                                   "プロジェクトの中に書き出すと、写している最中に写した物まで写し続けてしまいます。\n\n" +
                                   indent + "プロジェクト: " + display_path(project_) + "\n書き出し先: " +
                                   display_path(destination) + "\n\n" + indent +
                                   "プロジェクトの外に、空のフォルダを作って選んでください。");
  }
  // "pottery-export" begins with the text "pottery" but is a sibling folder, so the paths must be
  // compared by whole components and not as plain strings.
  destination_ = root_.path() / "pottery-export";
  EXPECT_TRUE(run(false).ok()) << "a name that only starts like the project's is apart from it";
}

// Seven foreign names are laid down in mixed order. The message shows the first five after
// sorting, so saves and zeta.txt are cut off, and gamedata.pak is not listed because it belongs to
// an export.
TEST_F(ExportGame, RefusesADestinationHoldingOtherThingsAndNamesFiveOfThem) {
  for (const auto* name : {"saves", "zeta.txt", "Alpha.txt", "beta", "gamma.exe", "delta.md", "eta"}) {
    root_.write(destination_ / name, "mine");
  }
  root_.write(destination_ / "gamedata.pak", "old");
  const auto refused = run(true);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            "空のフォルダか、前に書き出した場所を選んでください。\n"
            "選ばれた場所には、書き出しと関係のないものがあります: Alpha.txt / beta / delta.md / eta / gamma.exe");
  // The refusal must come before any clearing, or the user would lose the earlier pak to an export
  // that never happened.
  EXPECT_EQ(read_text(destination_ / "gamedata.pak"), "old");
}

TEST_F(ExportGame, AcceptsTheFilesOfAnEarlierExport) {
  root_.write(destination_ / "説明書.txt", "old");
  root_.write(destination_ / "gamedata/project.json", "{}");
  root_.write(destination_ / "gamedata.pak", "old");
  // A program from an earlier title cannot be recognized by its name, so its execute bit is what
  // marks it as part of an export.
  const auto earlier = root_.write(destination_ / "Old Title", "old program");
  std::filesystem::permissions(earlier, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  EXPECT_TRUE(run(false).ok());

  root_.write(destination_ / "not-a-program", "plain");
  EXPECT_FALSE(run(false).ok()) << "a file without an execute bit is not an earlier export";
}

// A program with one of these names would collide with the data or the read-me in the same folder.
// The third title matches only after its outer spaces are trimmed, so the check has to use the
// sanitized name.
TEST_F(ExportGame, RefusesAnExecutableNameThatIsOneOfTheDataNames) {
  for (const auto* title : {"gamedata", "gamedata.pak", " 説明書.txt "}) {
    const auto refused = run(false, title);
    ASSERT_FALSE(refused.ok()) << title;
    EXPECT_EQ(refused.error(), "ゲームの名前「" + sanitize_exe_name(title) +
                                   "」は書き出すデータや説明書と同じ名前になるので使えません。\n"
                                   "プロジェクト設定の実行ファイル名を別の名前にしてください。");
    EXPECT_FALSE(std::filesystem::exists(destination_ / sanitize_exe_name(title)));
  }
  // Only the whole name is reserved; a longer name that starts with it is fine.
  EXPECT_TRUE(run(false, "gamedata2").ok());
}

// Lays down leftovers of an ended process beside one of a running process, then exports again. The
// first release run makes the destination a real earlier export.
TEST_F(ExportGame, ClearsWhatAKilledExportLeftAndNeverExportsTemporaryFiles) {
  ASSERT_TRUE(run(true).ok());
  using testing::leftover_name;
  const auto dead = testing::ended_process();
  root_.write(destination_ / leftover_name("gamedata.pak", dead, 0), "half a pak");
  root_.write(destination_ / leftover_name("gamedata", dead, 1) / "project.json", "half a copy");
  // The mark inside a temporary folder is what allows its removal. The folder for "notes" below
  // has none.
  root_.write(destination_ / leftover_name("gamedata", dead, 1) / kTemporaryFolderMark, "");
  // A folder under our name but without the mark is nobody's we can prove: it stays.
  root_.write(destination_ / leftover_name("notes", dead, 3) / "notes.txt", "kept");
  // Process 1 exists as long as the system runs, so this file stands for an export still at work
  // and must survive with its content.
  const auto running = leftover_name("gamedata.pak", 1, 0);
  root_.write(destination_ / running, "an export still running");
  // This one lies in the project, not the destination. It must not be copied as if it were a
  // scene.
  root_.write(project_ / "scenes" / leftover_name("title.json", dead, 2), "an interrupted save");

  const auto again = run(false);
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(files_below(destination_),
            (std::vector<std::string>{running, leftover_name("notes", dead, 3) + "/notes.txt", "Kiln_ Fire_",
                                      "gamedata/assets/kiln/bg.png", "gamedata/project.json", "gamedata/scenes/title.json",
                                      "説明書.txt"}))
      << "only the leftovers of ended processes are removed, and never a folder without the mark";
  EXPECT_EQ(read_text(destination_ / running), "an export still running");
}

// A small file system of its own shows what a full disk does to a re-export.
class ExportOnAFullDisk : public ExportGame {
 protected:
  // Mounts a 1 MiB file system over the destination. The temporary folder for the project stays on
  // the normal disk, so only the export can run out of space. Without root or permission to mount,
  // the test is skipped.
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk export is not tried";
    std::filesystem::create_directories(destination_);
    if (::mount("tmpfs", destination_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "this machine does not let the test mount a tmpfs: " << std::generic_category().message(errno);
    }
    mounted_ = true;
    root_.write("pottery/assets/kiln/wall.png", std::string(300 * 1024, 'w'));
  }
  // GoogleTest calls this even after a skip in SetUp, hence the mounted_ check. The detaching
  // unmount succeeds even if something still holds the folder, and it happens before root_ is
  // destroyed.
  void TearDown() override {
    if (mounted_) ::umount2(destination_.c_str(), MNT_DETACH);
  }
  bool mounted_ = false;
};

// The first export needs a little over 300 KiB and fits. With huge.png the data alone reaches 1100
// KiB, more than the 1024 KiB of the disk, so the second export has to fail whether or not the old
// data still takes up space.
TEST_F(ExportOnAFullDisk, AFailedReExportLeavesTheEarlierExportWorking) {
  for (const bool release : {false, true}) {
    const auto first = run(release);
    ASSERT_TRUE(first.ok()) << first.error();
    const auto before = files_below(destination_);
    const auto wall_before = release ? std::string() : read_text(destination_ / "gamedata/assets/kiln/wall.png");

    root_.write("pottery/assets/kiln/huge.png", std::string(800 * 1024, 'h'));
    const auto full = run(release);
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error(), std::string(release ? "暗号化に失敗: pak を書けません: " : "データを写せません: ") +
                                os_error_text(ENOSPC));
    EXPECT_EQ(files_below(destination_), before) << "the earlier export is whole and nothing of the new one is left";
    if (release) {
      EXPECT_TRUE(read_pak(destination_ / "gamedata.pak").index.has_value());
    } else {
      EXPECT_EQ(read_text(destination_ / "gamedata/assets/kiln/wall.png"), wall_before);
    }
    // Puts the project and the destination back for the next round, so that the release build also
    // starts from an empty disk. remove_all then takes the folders left without files.
    std::filesystem::remove(project_ / "assets/kiln/huge.png");
    for (const auto& file : before) std::filesystem::remove(destination_ / file);
    std::filesystem::remove_all(destination_ / "gamedata");
  }
}

// The missing file is noticed during preparation: one step is reported and the destination is not
// even created.
TEST_F(ExportGame, NeedsAProjectJson) {
  std::filesystem::remove(project_ / "project.json");
  const auto refused = run(false);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "project.json が見つかりません: " + project_.native());
  EXPECT_EQ(steps_, (Steps{{"下ごしらえ", 0}}));
  EXPECT_FALSE(std::filesystem::exists(destination_));
}

TEST_F(ExportGame, ReportsAPlayerItCannotCopy) {
  player_ = root_.path() / "studio/missing-player";
  const auto refused = run(false);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Player を写せません: " + os_error_text(ENOENT));
}

// Fixes the search order: the named place first, then the folder of the executable, then
// target/release for every folder called "target" above it, the nearest first. A named file stands
// for its parent folder. A named place that does not exist, or a name that is not valid text, is
// dropped.
TEST(PlayerTemplateDirs, ComeInOrderWithoutDebugTargets) {
  TempFolder root;
  const auto named_file = root.write("custom/pokira-player", "");
  const auto exe_folder = root.make_folder("target/debug/deps");
  const auto release = root.path() / "target/release";

  EXPECT_EQ(player_template_dirs(named_file.native(), exe_folder),
            (std::vector<std::filesystem::path>{root.path() / "custom", release}))
      << "the exe folder itself lies inside target/debug";
  EXPECT_EQ(player_template_dirs((root.path() / "custom").native(), root.path() / "bin"),
            (std::vector<std::filesystem::path>{root.path() / "custom", root.path() / "bin"}));
  EXPECT_EQ(player_template_dirs((root.path() / "nothing-here").native(), root.path() / "bin"),
            (std::vector<std::filesystem::path>{root.path() / "bin"}));
  EXPECT_EQ(player_template_dirs(std::string("\xff"), root.path() / "bin"),
            (std::vector<std::filesystem::path>{root.path() / "bin"}));
  // The executable's own folder is called "target" here and counts as well, so its release folder
  // comes before that of the outer one.
  EXPECT_EQ(player_template_dirs(std::nullopt, root.path() / "target/x/target"),
            (std::vector<std::filesystem::path>{root.path() / "target/x/target", root.path() / "target/x/target/release",
                                                root.path() / "target/release"}));
}

// target/build holds no player, so the search moves on to target/release. In the failing case the
// named folder does not exist, and the message therefore lists only the executable's folder.
TEST(FindPlayerTemplate, TakesTheFirstFoundOrListsWhereItLooked) {
  TempFolder root;
  const auto exe_folder = root.make_folder("studio");
  root.write("target/release/pokira-player", "release build");
  const auto found = find_player_template(std::nullopt, root.make_folder("target/build"));
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_EQ(found.value(), root.path() / "target/release/pokira-player");

  const auto missing = find_player_template((root.path() / "elsewhere").native(), exe_folder);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "Player のひな型が見つかりません。\n"
                             "pokira-player を、このエディタ（Studio）と同じフォルダに置いてください。\n"
                             "ゲームごとではなく、Studio 側に1本あれば、どのプロジェクトでも書き出せます。\n"
                             "探した場所:\n  " +
                                 exe_folder.native());

  root.write("studio/pokira-player", "studio build");
  EXPECT_EQ(find_player_template(std::nullopt, exe_folder).value(), exe_folder / "pokira-player");
}

}  // namespace
}  // namespace pokira
