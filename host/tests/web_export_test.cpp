/*
 * Exports a small project as a web game in a temporary folder and checks the folder, the zip
 * beside it, the reported result and progress, and what remains when something goes wrong. The
 * fixture's run serves the player's pages from a map and records progress; its callback can also
 * set off a mishap at a chosen step. Renames pass through replacements of renameat and renameat2,
 * which count them and can fail one or end the process there. Snapshots of paths and bytes then
 * tell whether the earlier or the new game is in place.
 */
#include "web_export.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "file_read.hpp"
#include "paths.hpp"
#include "temporary_name.hpp"
#include "temp_folder.hpp"
#include "web_swap.hpp"

// A shim over the renames of this process: the web export puts its work in place with them, and a
// test makes the N-th one fail or kills the process around it.
namespace {
// One object serves both replaced functions, so their calls are numbered together. A call is
// counted before it is compared with trip_at, so the first rename is number 1. Assigning a fresh
// RenameShim also sets the count back to 0.
struct RenameShim {
  enum class Mode { count, fail, kill_before, kill_after } mode = Mode::count;
  int trip_at = 0;  // 0: never
  int error = 0;
  int calls = 0;
} rename_shim;

template <class Function>
Function real_call(const char* name) {
  // RTLD_NEXT looks for the definition after this program's own, which is the system library's; a
  // plain lookup would find the replacement below and call it forever. The pointer is copied by
  // its bytes because C++ does not promise a cast from an object pointer to a function pointer.
  void* symbol = ::dlsym(RTLD_NEXT, name);
  Function function;
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

// True when the call goes ahead.
template <class Call>
int shimmed(Call&& call) {
  // Only the one call trips: with trip_at = 3 the third rename is hit, and a fourth, such as one
  // that undoes earlier work, goes ahead.
  const bool trips = ++rename_shim.calls == rename_shim.trip_at;
  // _exit runs no destructors or exit handlers, so nothing is tidied up, as after a kill.
  if (trips && rename_shim.mode == RenameShim::Mode::kill_before) ::_exit(0);
  if (trips && rename_shim.mode == RenameShim::Mode::fail) {
    // The caller sees what a failed system call gives, -1 and errno, while the files stay
    // untouched.
    errno = rename_shim.error;
    return -1;
  }
  const int result = call();
  // Here the rename has taken effect, but the exporter never gets to act on it.
  if (trips && rename_shim.mode == RenameShim::Mode::kill_after) ::_exit(0);
  return result;
}
}  // namespace

// Being defined in the program with C linkage, this is found by the dynamic linker before the
// library's function of the same name. The real one is looked up once, at the first call.
extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  static const auto real = real_call<int (*)(int, const char*, int, const char*)>("renameat");
  return shimmed([&] { return real(from_folder, from, to_folder, to); });
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  static const auto real = real_call<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return shimmed([&] { return real(from_folder, from, to_folder, to, flags); });
}

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;
using Tree = std::map<std::string, std::string>;  // path → bytes; folders end in "/" and hold ""

Tree tree_of(const std::filesystem::path& folder) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Names are relative with "/" between the parts, so a tree from disk compares directly with
    // one read from a zip.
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
  // An archive that cannot be opened gives an empty tree, which no comparison with an exported
  // game accepts.
  if (archive == nullptr) return tree;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
    // The buffer takes its size from the entry's record, so a folder entry, with size 0, holds ""
    // as in tree_of.
    std::string bytes(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (entry != nullptr) {
      zip_fread(entry, bytes.data(), bytes.size());
      zip_fclose(entry);
    }
    tree[stat.name] = bytes;
  }
  // This closes the archive without writing anything back to it.
  zip_discard(archive);
  return tree;
}

// Directory order is unspecified, so the names are sorted by their bytes. The expected lists
// follow that order: dot names, then "pottery", then the Japanese names.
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
    // Three of these files are game data: project.json, the scene and the image. The notes,
    // .release and the backup are there to be left out.
    root_.write("pottery/project.json", R"({"meta":{"title":"ろくろ工房"}})");
    root_.write("pottery/scenes/title.json", "{}");
    root_.write("pottery/assets/kiln/bg.png", "png!");
    root_.write("pottery/notes.md", "# not game data");
    root_.write("pottery/.release", "");
    root_.write("pottery/.pokira/backups/1/project.json", "{}");
  }

  // Project, destination and pages are read at each call, so a test can change them between two
  // runs. The default title has characters that the exported readme shows replaced or trimmed:
  // "Kiln: Fire? " becomes "Kiln_ Fire_".
  Result<nlohmann::ordered_json> run(const std::string& title = "Kiln: Fire? ") {
    steps_.clear();
    return export_web_game({project_, destination_, [this](const std::string& path) -> std::optional<std::string> {
                              const auto found = pages_.find(path);
                              // A page that is not in the map is reported as absent, which the
                              // export turns into an error naming it.
                              if (found == pages_.end()) return std::nullopt;
                              return found->second;
                            },
                            title},
                           [this](const std::string& step, unsigned percent) {
                             steps_.emplace_back(step, percent);
                             // The mishap is taken out before it runs, so it happens once even if
                             // the step is reported again. The percentage is a lower bound: 71
                             // means the first report of that step after 70.
                             if (mishap_.step == step && percent >= mishap_.percent) std::exchange(mishap_, {}).happen();
                           });
  }

  // This has to be declared first, because the paths below are initialised from it in order of
  // declaration.
  TempFolder root_;
  std::filesystem::path project_ = root_.path() / "pottery";
  // A name with spaces, Japanese and shell metacharacters.
  std::filesystem::path destination_ = root_.path() / "公開 $(web) & 'a';b";
  std::filesystem::path zip_ = root_.path() / "公開 $(web) & 'a';b.zip";
  // player-files.txt decides what is copied: studio.html is served as well but not listed, so it
  // must not appear in the export.
  std::map<std::string, std::string> pages_ = {
      {"player-files.txt", "index.html\nassets/player.js\nassets/fonts/a.woff2\n"},
      {"index.html", kPage},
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
  // The zip has to hold the same paths, folder entries included, and the same bytes as the folder.
  EXPECT_EQ(tree_of_zip(zip_), folder);

  // These are "boot();" (7), "font" (4), the page, and the 41 bytes of the meta line added to it.
  // The expected total below adds project.json, "png!" (4) and "{}" (2); the readme is not part of
  // it.
  const auto page_bytes = 7 + 4 + std::string(kPage).size() + 41;
  EXPECT_EQ(exported.value().dump(),
            R"({"dest":")" + destination_.native() + R"(","zip":")" + zip_.native() + R"(","files":3,"bytes":)" +
                std::to_string(page_bytes + read_text(project_ / "project.json").size() + 4 + 2) +
                R"(,"zipBytes":)" + std::to_string(std::filesystem::file_size(zip_)) + "}");
  // This stops the test before the iterator arithmetic below could leave a shorter list.
  ASSERT_GE(steps_.size(), 8u);
  EXPECT_EQ(std::vector(steps_.begin(), steps_.begin() + 3),
            (std::vector<std::pair<std::string, unsigned>>{{"下ごしらえ", 0}, {"プレイヤーを写しています", 5}, {"データを写しています", 20}}));
  EXPECT_EQ(std::vector(steps_.end() - 2, steps_.end()),
            (std::vector<std::pair<std::string, unsigned>>{{"仕上げています", 94}, {"できました", 100}}));
  // Equal percentages may follow each other, but a step may not report less than the one before
  // it.
  EXPECT_TRUE(std::is_sorted(steps_.begin(), steps_.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
  EXPECT_NE(std::find(steps_.begin(), steps_.end(), std::pair<std::string, unsigned>{"zip にまとめています", 70}), steps_.end());
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}))
      << "nothing of the work in progress is left";
}

TEST_F(WebExport, ReplacesAnEarlierExportWhole) {
  ASSERT_TRUE(run().ok());
  // One asset goes and one page changes, so an export merged into the old folder would still hold
  // bg.png.
  std::filesystem::remove(project_ / "assets/kiln/bg.png");
  pages_["assets/player.js"] = "boot(2);";
  const auto again = run();
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_FALSE(std::filesystem::exists(destination_ / "gamedata/assets/kiln/bg.png"));
  EXPECT_EQ(read_text(destination_ / "assets/player.js"), "boot(2);");
  EXPECT_EQ(tree_of_zip(zip_), tree_of(destination_));
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "gamedata", "index.html", "説明書.txt"}));
}

TEST_F(WebExport, AFailureLeavesTheEarlierExportAndZipAsTheyWere) {
  ASSERT_TRUE(run().ok());
  const auto folder = tree_of(destination_);
  const auto zip = read_text(zip_);

  // The page is still listed in player-files.txt, so the export cannot gather every file it needs.
  pages_.erase("assets/player.js");
  const auto incomplete = run();
  ASSERT_FALSE(incomplete.ok());
  EXPECT_EQ(incomplete.error(), "プレイヤーのページがそろっていません: assets/player.js");
  // The page comes back with other bytes, so a new game put in place by mistake would differ from
  // the snapshot.
  pages_["assets/player.js"] = "boot(2);";

  // A staged file that vanishes while the zip is written fails libzip at its very end.
  mishap_ = {"zip にまとめています", 71, [this] {
                for (const auto& entry : std::filesystem::directory_iterator(root_.path())) {
                  std::error_code not_the_folder;
                  // The prefix also fits a temporary name made from the zip's, as ".web." fits
                  // ".web.zip.", so the removal below may meet something that is not the folder,
                  // and its error is ignored.
                  if (entry.path().filename().native().starts_with("." + destination_.filename().native() + ".")) {
                    std::filesystem::remove(entry.path() / "index.html", not_the_folder);
                  }
                }
              }};
  const auto unzipped = run();
  ASSERT_FALSE(unzipped.ok());
  EXPECT_EQ(unzipped.error(), "zip を書けません: ファイルかフォルダが見つかりません（No such file or directory）")
      << "the system's failure in Japanese, its own text after it";

  EXPECT_EQ(tree_of(destination_), folder);
  EXPECT_EQ(read_text(zip_), zip);
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}))
      << "no half-written zip, and nothing of the work in progress";
}

TEST_F(WebExport, PutsTheEarlierFolderBackWhenTheZipCannotTakeItsName) {
  ASSERT_TRUE(run().ok());
  const auto folder = tree_of(destination_);
  pages_["assets/player.js"] = "boot(2);";
  // A zip place taken before the export gets a different error, so the folder appears only at the
  // finishing step, when the work is about to be put in place.
  mishap_ = {"仕上げています", 94, [this] {
                std::filesystem::remove(zip_);
                // zip_ is absolute, so joining it to the temporary folder inside write gives zip_
                // itself.
                root_.write(zip_ / "taken.txt", "a folder came in the zip's way");
              }};
  const auto refused = run();
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().starts_with("書き出しを仕上げられません: ")) << refused.error();
  EXPECT_EQ(tree_of(destination_), folder);
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "gamedata", "index.html", "説明書.txt"}));
}

// Every rename of a re-export, made to fail (a full disk, a failing disk) or killed before or after:
// the folder is never missing, and once the next export has finished what the killed one journalled,
// folder and zip are one whole game, the earlier or the new one.
TEST_F(WebExport, EveryKillOrFailureWhilePuttingInPlaceKeepsOneWholeGameAndItsZip) {
  ASSERT_TRUE(run().ok());
  const auto earlier = tree_of(destination_);
  // Both results are removed and the old game is exported again, which also runs the export over
  // whatever a killed one left. The page is then changed, so the next run would produce the new
  // game.
  const auto restore_earlier = [&] {
    std::filesystem::remove_all(destination_);
    std::filesystem::remove(zip_);
    pages_["assets/player.js"] = "boot();";
    ASSERT_TRUE(run().ok());
    ASSERT_EQ(tree_of(destination_), earlier);
    pages_["assets/player.js"] = "boot(2);";
  };
  // The export runs in a forked process so that a kill ends only that process while its files stay
  // for the parent to inspect. The exit status tells the outcomes apart: 0 when the shim ended it,
  // 1 for a failed export, and 100 plus the number of renames for a completed one.
  const auto in_child = [&](RenameShim shim) {
    const pid_t child = ::fork();
    if (child == 0) {
      // Replacing the whole object drops the renames counted by earlier exports, which would
      // otherwise shift the one that trips.
      rename_shim = shim;
      const bool exported = run().ok();
      ::_exit(exported ? 100 + rename_shim.calls : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WEXITSTATUS(status);
  };

  restore_earlier();
  // Nothing trips in this run: it only measures how many renames a re-export makes, so a status of
  // 103 means three. That number bounds the loop below.
  const int renames = in_child({RenameShim::Mode::count}) - 100;
  ASSERT_GE(renames, 3) << "the journal, the folder and the zip";
  // The child's completed export is still on disk and serves as the second allowed outcome.
  auto new_game = tree_of(destination_);
  ASSERT_NE(new_game, earlier);

  const std::filesystem::path parent = root_.path();
  for (int at = 1; at <= renames; ++at) {
    for (const auto mode : {RenameShim::Mode::kill_before, RenameShim::Mode::kill_after}) {
      SCOPED_TRACE("kill " + std::string(mode == RenameShim::Mode::kill_before ? "before" : "after") + " rename " +
                   std::to_string(at));
      restore_earlier();
      // Any other status would mean that the export ended by itself and the chosen rename was
      // never reached.
      EXPECT_EQ(in_child({mode, at}), 0) << "killed";
      const auto folder = tree_of(destination_);
      // Only the folder is checked at this point, since the kill may have fallen between putting
      // the folder and the zip in place. The zip has to match once the swap has been finished
      // below.
      EXPECT_TRUE(folder == earlier || folder == new_game);
      const auto parent_folder = open_folder(parent);
      ASSERT_TRUE(parent_folder.ok());
      const auto finished = finish_interrupted_web_swap(parent_folder.value(), destination_.filename().native());
      ASSERT_TRUE(finished.ok()) << finished.error();
      const auto after = tree_of(destination_);
      EXPECT_TRUE(after == earlier || after == new_game);
      EXPECT_EQ(tree_of_zip(zip_), after);
    }
    for (const int error : {ENOSPC, EIO}) {
      SCOPED_TRACE(std::string(std::strerror(error)) + " at rename " + std::to_string(at));
      restore_earlier();
      // A failing rename returns to its caller, so this export can run in the test's own process.
      rename_shim = {RenameShim::Mode::fail, at, error};
      const auto failed = run();
      // The shim goes back to plain counting, so no later export in this process can trip.
      rename_shim = {};
      EXPECT_FALSE(failed.ok());
      // Unlike after a kill, the new game is not accepted here: an export that reports failure has
      // to undo what it had put in place.
      EXPECT_EQ(tree_of(destination_), earlier);
      EXPECT_EQ(tree_of_zip(zip_), earlier) << "a zip made again differs in its time stamps only";
      EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}))
          << "no journal and nothing of the work in progress";
    }
  }
  restore_earlier();
  ASSERT_TRUE(run().ok()) << "the next export clears what the killed ones left";
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{"pottery", destination_.filename(), zip_.filename()}));
}

TEST_F(WebExport, ClearsWhatAKilledExportLeftAndRefusesOtherThings) {
  using testing::leftover_name;
  // The process id in a leftover's name decides its fate: this one belongs to a child that has
  // ended, so its leftovers may go. Process 1 is running, so the zip leftover that carries its id
  // has to stay.
  const auto dead = testing::ended_process();
  root_.write(destination_ / leftover_name("web", dead, 0) / "index.html", "half a page");
  // The mark inside the folder shows that the export made it; the look-alike below has none and is
  // kept.
  root_.write(destination_ / leftover_name("web", dead, 0) / kTemporaryFolderMark, "");
  root_.write(destination_ / "gamedata/project.json", "{}");
  root_.write(root_.path() / (leftover_name(zip_.filename().native(), dead, 2) + ".Ab3dEf"), "half a zip by libzip");
  const auto running = root_.write(root_.path() / leftover_name(zip_.filename().native(), 1, 3), "an export still running");
  // Someone else's folder beside the export, named like our temporaries once were, and one that
  // copies our name without the mark: neither is ours to delete.
  const auto notes = root_.write(root_.path() / (".notes." + std::to_string(dead) + ".0.tmp/notes.txt"), "kept");
  const auto look_alike = root_.write(root_.path() / leftover_name("notes", dead, 0) / "notes.txt", "kept");
  ASSERT_TRUE(run().ok());
  EXPECT_EQ(names_in(destination_), (std::vector<std::string>{"assets", "gamedata", "index.html", "説明書.txt"}));
  EXPECT_EQ(names_in(root_.path()), (std::vector<std::string>{notes.parent_path().filename(), look_alike.parent_path().filename(),
                                                             running.filename(), "pottery", destination_.filename(), zip_.filename()}));
  EXPECT_EQ(read_text(notes), "kept");

  // Now that an export is in place, two foreign things are added to it. The refusal names them by
  // their top level only, so "saves" appears and 1.json does not.
  const auto program = root_.write(destination_ / "Kiln_ Fire_", "a check build's program");
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  root_.write(destination_ / "saves/1.json", "{}");
  const auto refused = run();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "空のフォルダか、前に書き出した場所を選んでください。\n"
                             "選ばれた場所には、書き出しと関係のないものがあります: Kiln_ Fire_ / saves");
}

// A game could never load it, so a sparse 4 GiB asset stops the export, which names its size, and
// the earlier web game stays.
TEST_F(WebExport, RefusesAnAssetTooLargeForAnyGameNamingItsSize) {
  ASSERT_TRUE(run().ok());
  const auto earlier = tree_of(destination_);
  const auto huge = root_.write("pottery/audio/huge.ogg", "");
  // Extending the file this way stores no data, so the test needs no 4 GiB of disk. The shift is
  // done in 64 bits because the result does not fit an int; it equals the 4096 MiB in the message.
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(std::uint64_t{4} << 30)), 0);
  const auto refused = run();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "データを写せません: 大きすぎて書き出せません: audio/huge.ogg（4096 MiB、上限 1024 MiB）");
  EXPECT_EQ(tree_of(destination_), earlier);
}

TEST_F(WebExport, RefusesTheProjectAndAZipPlaceTakenByAFolder) {
  // A destination inside the project would make the export write into the folder it reads from.
  destination_ = project_ / "web";
  const auto inside = run();
  ASSERT_FALSE(inside.ok());
  EXPECT_TRUE(inside.error().starts_with("プロジェクトと重なる場所へは書き出せません。\n")) << inside.error();

  destination_ = root_.path() / "web";
  std::filesystem::create_directories(root_.path() / "web.zip");
  const auto taken = run();
  ASSERT_FALSE(taken.ok());
  EXPECT_EQ(taken.error(), "zip を置く場所にファイルではないものがあります: " + (root_.path() / "web.zip").native());
  // is_empty throws for a missing folder, so the destination is expected to exist after the
  // refusal, with nothing in it.
  EXPECT_TRUE(std::filesystem::is_empty(root_.path() / "web"));
}

}  // namespace
}  // namespace pokira
