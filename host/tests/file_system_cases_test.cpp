// Projects as authors receive them (archives, repositories) may hold links to anywhere, loops,
// pipes, device files and names the pages cannot address. Each case below is laid into a real
// project beside a folder of outside files, and every path that touches the project runs on it:
// reading through gamedata, saving, pruning backups, listing sounds, scanning assets and both
// export kinds. Whatever the case, nothing outside is read, written, listed, packed or deleted,
// and what was passed over is said.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "asset_scan.hpp"
#include "audio_files.hpp"
#include "backups.hpp"
#include "export_game.hpp"
#include "pak.hpp"
#include "project_file_save.hpp"
#include "scheme_response.hpp"
#include "temp_folder.hpp"
#include "web_export.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Every outside file holds this marker, so that any leak of one shows wherever it lands.
constexpr std::string_view secret = "SECRET";

// The length 24 is given because the header contains NUL bytes, which would otherwise end the
// string early. By the PNG format this is the signature and the start of the IHDR chunk, with
// width 2 and height 3; the tail makes each file recognizable.
std::string png_bytes(std::string_view tail) {
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x02\0\0\0\x03", 24) + std::string(tail);
}

// Path below folder to its content ("<folder>", "-> target", "<other>" for pipes and devices),
// links never followed.
using Snapshot = std::map<std::string, std::string>;

// symlink_status describes the link itself, so a link is recorded by its target text and not by
// what it points to. The iterator does not enter linked folders either, which keeps this finite on
// loops. Pipes and devices are only named, since reading them could block or never end.
Snapshot snapshot(const std::filesystem::path& folder) {
  Snapshot found;
  for (auto entries = std::filesystem::recursive_directory_iterator(folder); entries != decltype(entries)(); ++entries) {
    const auto relative = entries->path().lexically_relative(folder).native();
    const auto status = entries->symlink_status();
    if (std::filesystem::is_symlink(status)) {
      found[relative] = "-> " + std::filesystem::read_symlink(entries->path()).native();
    } else if (std::filesystem::is_directory(status)) {
      found[relative] = "<folder>";
    } else if (std::filesystem::is_regular_file(status)) {
      found[relative] = read_text(entries->path());
    } else {
      found[relative] = "<other>";
    }
  }
  return found;
}

// Searches contents, not paths. The marker is in capitals, so a file merely called secret.png does
// not count as a leak.
bool holds_secret(const Snapshot& files) {
  for (const auto& [path, content] : files) {
    if (content.find(secret) != std::string::npos) return true;
  }
  return false;
}

// The three folders are siblings in one temporary folder. A relative link can therefore climb out
// of the project and reach the outside files.
struct Layout {
  std::filesystem::path project;
  std::filesystem::path outside;
  std::filesystem::path destination;

  // The target comes first, as in create_symlink, and is stored as given. A relative target is
  // thus resolved from the folder that holds the link, not from the project.
  void link(const std::filesystem::path& target, const std::filesystem::path& relative) const {
    std::filesystem::create_directories((project / relative).parent_path());
    std::filesystem::create_symlink(target, project / relative);
  }
};

// One hostile or unusual layout together with what the tests expect of it. The export test looks
// for the text in said only if there is one; cases without it have nothing that must be reported.
struct FileSystemCase {
  std::string name;
  std::function<bool(const Layout&)> lay;  // false: this machine cannot make the case
  std::vector<std::string> touched;        // project paths the case puts in the way of reads and saves
  std::string said;                        // what the scan log or the export's skipped list must name
  bool scans = true;                       // false: the case makes the asset scan fail, with a message
};

void PrintTo(const FileSystemCase& file_system_case, std::ostream* stream) { *stream << file_system_case.name; }

class FileSystemCases : public ::testing::TestWithParam<FileSystemCase> {
 protected:
  // Lays down an ordinary project and the outside files, then lets the case add its part. A case
  // that cannot be made here is skipped rather than passed.
  void SetUp() override {
    folder_.write("project/project.json", R"({"meta":{"title":"窯"}})");
    folder_.write("project/scenes/title.json", "{}");
    folder_.write("project/assets/kiln/bg.png", png_bytes("kiln"));
    folder_.write("project/audio/se/click.wav", "RIFF click");
    folder_.write("outside/secret.png", png_bytes(secret));
    folder_.write("outside/secret.wav", std::string(secret));
    folder_.write("outside/id_rsa", std::string(secret));
    // Six run folders are more than the 2 handed to prune_backups in the test below. If pruning
    // followed a link to this folder, it would have something to delete and the snapshot would
    // show it.
    for (const auto* run : {"1", "2", "3", "4", "5", "6"}) folder_.write(std::string("outside/runs/") + run + "/keep", std::string(secret));
    folder_.make_folder("destination");
    std::filesystem::permissions(player_, std::filesystem::perms::owner_all);
    if (!GetParam().lay(layout_)) GTEST_SKIP() << GetParam().name << " cannot be made on this machine";
    // Taken after the case is laid, because one case creates a folder outside by itself. Taken
    // earlier, that folder would look like damage done by the code under test.
    outside_before_ = snapshot(layout_.outside);
  }

  // Compares names, kinds and contents, so a file that was added, removed or overwritten outside
  // all show up.
  void expect_outside_untouched() const {
    EXPECT_EQ(snapshot(layout_.outside), outside_before_) << "nothing outside the project is written or deleted";
  }

  TempFolder folder_;
  Layout layout_{folder_.path() / "project", folder_.path() / "outside", folder_.path() / "destination"};
  Snapshot outside_before_;
  // Declared after folder_, which has to exist before the player can be written. The player lies
  // beside the project, so it is not part of the game data.
  std::filesystem::path player_ = folder_.write("player", "#!player");
};

// The status is left open, since some touched paths may be served and others refused. What holds
// for all of them is that the marker does not come out and that a refusal carries a text.
TEST_P(FileSystemCases, ReadsAndSavesStayInsideTheProject) {
  for (const auto& touched : GetParam().touched) {
    const auto response = gamedata_folder_response(layout_.project, touched);
    EXPECT_EQ(response.body.find(secret), std::string::npos) << touched;
    if (response.status != 200) {
      EXPECT_FALSE(response.body.empty()) << touched << ": a refusal says why";
    }
    // The added ".json" makes a new file name at the same place. For assets/ext/secret.png it lies
    // below the folder link, so a save that followed the link would leave a new file outside,
    // which the final comparison finds.
    const auto saved = save_project_file(layout_.project, touched + ".json", "{}", 1700000000);
    (void)saved;  // a save below a link must fail; one beside a file stays inside either way
  }
  // This scene is an ordinary file in every case, but saving it involves a backup. When .pokira or
  // its backups folder is a link, the save may be refused, and the old "{}" must then still be
  // there.
  const auto saved_twice = save_project_file(layout_.project, "scenes/title.json", "{\"v\":2}", 1700000001);
  // A save succeeds wholly or leaves the file as it was (when the backup cannot be made inside).
  EXPECT_EQ(read_text(layout_.project / "scenes/title.json"), saved_twice ? "{\"v\":2}" : "{}");
  // Pruning reports success even where the backups folder is a link; passing over it is not an
  // error.
  const auto pruned = prune_backups(layout_.project, 2);
  EXPECT_TRUE(pruned.ok()) << pruned.error();
  expect_outside_untouched();
}

TEST_P(FileSystemCases, ListsAndScansOnlyWhatLiesInside) {
  std::ostringstream audio_log;
  for (const auto& sound : list_audio(layout_.project, audio_log)) {
    // read_text opens the listed path and follows links, so a sound that leads outside would show
    // the marker here.
    EXPECT_EQ(read_text(layout_.project / sound).find(secret), std::string::npos) << sound;
  }
  std::ostringstream scan_log;
  const auto manifest = rescan_assets(layout_.project, scan_log);
  if (GetParam().scans) {
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    // The ordinary picture has to be in the manifest in each case that scans, or an empty manifest
    // would satisfy the next check. That check looks for the lower-case name of the outside
    // picture, not the marker.
    EXPECT_NE(manifest.value().find("\"kiln/bg\""), std::string::npos);
    EXPECT_EQ(manifest.value().find("secret"), std::string::npos) << manifest.value();
    EXPECT_NE(scan_log.str().find(GetParam().said), std::string::npos) << scan_log.str();
  } else {
    EXPECT_FALSE(manifest.ok());
    EXPECT_FALSE(manifest.error().empty());
  }
  expect_outside_untouched();
}

// Makes a check build, a release build and a web build of the same project in turn. The first two
// share one destination, so the release build also replaces the data of the check build.
TEST_P(FileSystemCases, ExportsPackAndCopyOnlyWhatLiesInside) {
  for (const bool release : {false, true}) {
    const auto before = snapshot(layout_.project);
    const auto exported = export_game({layout_.project, layout_.destination, player_, "窯", release},
                                      [](const std::string&, unsigned) {});
    if (!GetParam().scans) {
      // An unreadable folder ends the export with its reason rather than leaving part of the game out.
      EXPECT_FALSE(exported.ok());
      continue;
    }
    ASSERT_TRUE(exported.ok()) << exported.error();
    EXPECT_EQ(snapshot(layout_.project), before) << "the export leaves the project as it was";
    const auto& result = exported.value();
    // SetUp puts four files into the project, and the case with a link to an inside file adds a
    // fifth name. Six leaves a little room, while walking a loop would count the same files again
    // and go past it.
    EXPECT_LE(result["files"].get<int>(), 6) << "a loop is never walked";
    // Passing something over silently would leave the author with a game that lacks a picture and
    // no hint why, so the reason has to be in the result.
    if (!GetParam().said.empty()) {
      ASSERT_TRUE(result.contains("skipped")) << result.dump();
      std::string skipped;
      for (const auto& text : result["skipped"]) skipped += text.get<std::string>() + "\n";
      EXPECT_NE(skipped.find(GetParam().said), std::string::npos) << skipped;
    }
    if (release) {
      const auto index = read_pak(layout_.destination / "gamedata.pak").index;
      ASSERT_TRUE(index.has_value());
      for (const auto& [name, bytes] : index->entries) EXPECT_EQ(bytes.find(secret), std::string::npos) << name;
      // Finding no marker proves little if the pak were empty, so a regular picture must be
      // present as well.
      EXPECT_TRUE(index->entries.contains("assets/kiln/bg.png"));
    } else {
      const auto copied = snapshot(layout_.destination / "gamedata");
      EXPECT_FALSE(holds_secret(copied));
      EXPECT_TRUE(copied.contains("assets/kiln/bg.png"));
    }
  }

  // The web game takes its data by the same rule.
  const PageSource pages = [](const std::string& path) -> std::optional<std::string> {
    // Stands in for the bundled player pages: a list that names one page, and that page with a
    // head element. Other paths give no value, as for a page that does not exist.
    if (path == "player-files.txt") return "index.html\n";
    if (path == "index.html") return "<head></head>";
    return std::nullopt;
  };
  const auto web = export_web_game({layout_.project, layout_.destination / "web", pages, "窯"}, [](const std::string&, unsigned) {});
  if (!GetParam().scans) {
    EXPECT_FALSE(web.ok());
  } else {
    ASSERT_TRUE(web.ok()) << web.error();
    const auto copied = snapshot(layout_.destination / "web/gamedata");
    EXPECT_FALSE(holds_secret(copied));
    EXPECT_TRUE(copied.contains("assets/kiln/bg.png"));
    if (!GetParam().said.empty()) {
      ASSERT_TRUE(web.value().contains("skipped")) << web.value().dump();
      std::string skipped;
      for (const auto& text : web.value()["skipped"]) skipped += text.get<std::string>() + "\n";
      EXPECT_NE(skipped.find(GetParam().said), std::string::npos) << skipped;
    }
  }
  // Checked once at the end, so it covers all three exports of a case.
  expect_outside_untouched();
}

bool make_fifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSystemCases,
    ::testing::Values(
        FileSystemCase{"file_link_out",
                       [](const Layout& at) {
                         // Two links with absolute targets, one picture and one sound, so that
                         // both the asset scan and the sound listing meet a link that leaves the
                         // project.
                         at.link(at.outside / "secret.png", "assets/pw.png");
                         at.link(at.outside / "secret.wav", "audio/se/pw.wav");
                         return true;
                       },
                       {"assets/pw.png", "audio/se/pw.wav"},
                       "フォルダの外を指すリンクはたどりません"},
        FileSystemCase{"relative_file_link_out",
                       [](const Layout& at) {
                         // Resolved from assets, the first ".." is the project and the second the
                         // temporary folder, so this reaches the outside file although the link
                         // text has no absolute path.
                         at.link("../../outside/secret.png", "assets/up.png");
                         return true;
                       },
                       {"assets/up.png"},
                       "assets/up.png: フォルダの外を指すリンクはたどりません"},
        FileSystemCase{"folder_link_out",
                       [](const Layout& at) {
                         // Here the link is a folder and the files behind it are ordinary. Looking
                         // only at the last part of assets/ext/secret.png would not reveal the
                         // link; each folder on the way has to be looked at.
                         at.link(at.outside, "assets/ext");
                         at.link(at.outside, "audio/ext");
                         return true;
                       },
                       {"assets/ext/secret.png", "assets/ext/id_rsa", "audio/ext/secret.wav"},
                       "フォルダへのリンクはたどりません"},
        FileSystemCase{"loop_to_itself",
                       [](const Layout& at) {
                         // "loop" leads back to the project and assets/up does the same from one
                         // level down. Following either gives ever longer paths to the same files,
                         // such as loop/loop/project.json.
                         at.link(".", "loop");
                         at.link("..", "assets/up");
                         return true;
                       },
                       {"loop/project.json", "assets/up/assets/kiln/bg.png"},
                       "フォルダへのリンクはたどりません"},
        FileSystemCase{"link_loop_between_files",
                       [](const Layout& at) {
                         // The two links point at each other, so resolving either one never
                         // arrives at a file.
                         at.link("b.png", "assets/a.png");
                         at.link("a.png", "assets/b.png");
                         return true;
                       },
                       {"assets/a.png"},
                       "リンクが多すぎるか、ループしています"},
        FileSystemCase{"link_to_the_destination",
                       [](const Layout& at) {
                         // An export that followed this link would find its own output among its
                         // input.
                         at.link(at.destination, "assets/out");
                         return true;
                       },
                       {"assets/out/gamedata.pak"},
                       "assets/out: フォルダへのリンクはたどりません"},
        FileSystemCase{"backups_folder_is_a_link",
                       [](const Layout& at) {
                         // Saving and pruning both use this folder, so following the link would
                         // write into or delete from the six outside runs.
                         at.link(at.outside / "runs", ".pokira/backups");
                         return true;
                       },
                       {".pokira/backups/1/keep"},
                       ""},
        FileSystemCase{"studio_folder_is_a_link",
                       [](const Layout& at) {
                         // The folder is created first so that .pokira/backups leads to something
                         // real. Only .pokira is a link, and backups itself is an ordinary folder,
                         // which a check of the last part alone would accept.
                         std::filesystem::create_directories(at.outside / "runs/backups");
                         at.link(at.outside / "runs", ".pokira");
                         return true;
                       },
                       {".pokira/backups/x"},
                       ""},
        FileSystemCase{"named_pipes",
                       [](const Layout& at) {
                         // One pipe for each kind of file that is looked for. Opening a pipe that
                         // has no writer blocks by default, so any code that simply opened these
                         // would hang the test.
                         return make_fifo(at.project / "assets/pipe.png") && make_fifo(at.project / "audio/se/pipe.wav") &&
                                make_fifo(at.project / "scenes/pipe.json");
                       },
                       {"assets/pipe.png", "audio/se/pipe.wav", "scenes/pipe.json"},
                       "通常のファイルではありません"},
        FileSystemCase{"link_to_a_device",
                       [](const Layout& at) {
                         // The device lies outside the project, so the expected reason is the link
                         // that leaves it and not the kind of file.
                         at.link("/dev/zero", "assets/zero.png");
                         at.link("/dev/zero", "scenes/zero.json");
                         return true;
                       },
                       {"assets/zero.png", "scenes/zero.json"},
                       "フォルダの外を指すリンクはたどりません"},
        FileSystemCase{"device_file_inside",
                       [](const Layout& at) {
                         // Creating a device node needs privileges on Linux. Without them mknod
                         // fails, the case returns false and the test is skipped.
                         return ::mknod((at.project / "assets/zero.png").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
                       },
                       {"assets/zero.png"},
                       "通常のファイルではありません"},
        FileSystemCase{"link_inside_to_a_file_inside",
                       [](const Layout& at) {
                         // The counterpart to the links above: the target stays inside the
                         // project, so the link is allowed and nothing has to be reported.
                         at.link("kiln/bg.png", "assets/alias.png");
                         return true;
                       },
                       {"assets/alias.png"},
                       ""},
        FileSystemCase{"name_with_a_backslash",
                       [](const Layout& at) {
                         // On Linux a backslash is an ordinary character in a name, so this is one
                         // file directly in assets and not a file b.png in a folder a.
                         testing::TempFolder::write_at(at.project / "assets/a\\b.png", png_bytes("backslash"));
                         return true;
                       },
                       {},
                       "名前に \\ を含むものは扱えません"},
        FileSystemCase{"name_not_utf8",
                       [](const Layout& at) {
                         // The byte 0xFF does not occur in valid UTF-8, so this name cannot be
                         // written into the JSON manifest or result as it is.
                         testing::TempFolder::write_at(at.project / "assets/\xFF.png", png_bytes("latin1"));
                         return true;
                       },
                       {},
                       "名前が UTF-8 ではありません"},
        FileSystemCase{"unreadable_folder",
                       [](const Layout& at) {
                         // The super-user reads every folder, so the case cannot be made as root.
                         if (::geteuid() == 0) return false;
                         // The file has to be written before the permissions are taken away, as
                         // the folder cannot be entered afterwards.
                         testing::TempFolder::write_at(at.project / "assets/locked/x.png", png_bytes("locked"));
                         std::filesystem::permissions(at.project / "assets/locked", std::filesystem::perms::none);
                         return true;
                       },
                       {"assets/locked/x.png"},
                       "",
                       false}));

// Tries the link at each of the two levels of the backup path. The error names the part that is
// the link, not the file being saved.
TEST(FileSystemCaseLinks, SavingRefusesABackupFolderReachedThroughALink) {
  for (const auto* link : {".pokira", ".pokira/backups"}) {
    TempFolder folder;
    folder.make_folder("outside/backups");
    folder.write("project/project.json", "{}");
    std::filesystem::create_directories((folder.path() / "project" / link).parent_path());
    // For ".pokira" the link leads to the outside folder itself, whose backups folder then
    // completes the path. For the other it leads straight to that folder. Either way the backup
    // would land in the same place.
    std::filesystem::create_symlink(folder.path() / "outside" / (std::string(link) == ".pokira" ? "" : "backups"),
                                    folder.path() / "project" / link);
    const auto saved = save_project_file(folder.path() / "project", "project.json", "new", 1);
    ASSERT_FALSE(saved.ok()) << link;
    EXPECT_EQ(saved.error(), std::string("フォルダへのリンクはたどりません: ") + link);
    EXPECT_EQ(read_text(folder.path() / "project/project.json"), "{}") << "the file is left as it was";
    // The empty backups folder is still the sole entry, so the save was refused before it made a
    // folder or file for the backup.
    EXPECT_EQ(snapshot(folder.path() / "outside"), (Snapshot{{"backups", "<folder>"}}));
  }
}

// Covers a relative and an absolute target. An absolute path alone is no reason to refuse a link;
// where it ends up decides.
TEST(FileSystemCaseLinks, ALinkInsideIsServedAsItsTargetAndExportedUnderItsName) {
  TempFolder folder;
  folder.write("project/project.json", "{}");
  folder.write("project/assets/kiln/bg.png", png_bytes("kiln"));
  std::filesystem::create_symlink("kiln/bg.png", folder.path() / "project/assets/alias.png");
  std::filesystem::create_symlink(folder.path() / "project/assets/kiln/bg.png", folder.path() / "project/assets/absolute.png");

  for (const auto* path : {"assets/alias.png", "assets/absolute.png"}) {
    const auto response = gamedata_folder_response(folder.path() / "project", path);
    EXPECT_EQ(response.status, 200) << path << ": " << response.body;
    EXPECT_EQ(response.body, png_bytes("kiln"));
  }
  const auto exported = export_game({folder.path() / "project", folder.path() / "out", folder.write("player", "#!"), "x", true},
                                    [](const std::string&, unsigned) {});
  ASSERT_TRUE(exported.ok()) << exported.error();
  const auto index = read_pak(folder.path() / "out/gamedata.pak").index;
  ASSERT_TRUE(index.has_value());
  // The pak holds the picture's bytes under the name of each link, so the exported game needs no
  // links to find them.
  EXPECT_EQ(index->entries.at("assets/alias.png"), png_bytes("kiln"));
  EXPECT_EQ(index->entries.at("assets/absolute.png"), png_bytes("kiln"));
}

}  // namespace
}  // namespace pokira
