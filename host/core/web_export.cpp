/*
 * Exports a project as a playable web folder with a zip beside it. The request is checked first,
 * then an interrupted earlier run is settled, and only then are the page, the game data and the
 * read-me written to a staged folder, which is packed into a staged zip. A swap at the end brings
 * both under their final names. One staging object holds the names and cleans up when it goes out
 * of scope, so a failing step just returns its error.
 */
#include "web_export.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>

#include "confined_root.hpp"
#include "exe_name.hpp"
#include "export_destination.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "folder_zip.hpp"
#include "game_files_copy.hpp"
#include "os_error.hpp"
#include "paths.hpp"
#include "project_root.hpp"
#include "readme_text.hpp"
#include "temporary_name.hpp"
#include "tree_removal.hpp"
#include "web_player_page.hpp"
#include "web_swap.hpp"

namespace pokira {
namespace {

const std::string kFinishFailure = "書き出しを仕上げられません: ";

// Links are not followed, so a dangling link counts as present; a failed lookup counts as absent.
bool exists_at(const FileDescriptor& folder, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// libzip writes the archive under its own name first, the zip's path and six more characters; a
// process killed meanwhile leaves that beside the zip's temporary name.
bool is_stale_zip_leftover(const std::string& name) {
  constexpr std::size_t kLibzipSuffix = 7;  // "." and six characters
  if (is_stale_temporary_name(name)) return true;
  // A name ending in ".tmp.Ab12Cd" loses its last seven characters and is then judged by the
  // ".tmp" name in front of them.
  return name.size() > kLibzipSuffix && name[name.size() - kLibzipSuffix] == '.' &&
         is_stale_temporary_name(name.substr(0, name.size() - kLibzipSuffix));
}

// folder and path must name the same directory: the path is listed, the removals go through the
// open descriptor. If the listing fails, the cleanup is skipped and the export goes on.
void remove_stale_zip_leftovers(const FileDescriptor& folder, const std::filesystem::path& path) {
  const auto entries = sorted_folder_entries(path);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    const auto name = entry.path().filename().native();
    if (is_stale_zip_leftover(name)) remove_temporary_at(folder, name);
  }
}

// The work of one export that is not in place yet: the new folder and the new zip, beside the
// game's folder under the host's temporary names. Whatever is left of them when the export ends is
// removed, unless a swap cut short still needs them.
class WebStaging {
 public:
  WebStaging(const FileDescriptor& parent, std::string folder, std::string zip)
      : parent_(parent),
        names_{folder, temporary_name_for(folder), zip, temporary_name_for(zip)} {}
  // A copy would run the destructor's cleanup on the same names a second time.
  WebStaging(const WebStaging&) = delete;
  WebStaging& operator=(const WebStaging&) = delete;
  ~WebStaging() {
    // A journal still in place refers to these staged names, and the next export finishes the swap
    // from them.
    if (web_swap_pending(parent_, names_.folder)) return;
    for (const auto* name : {&names_.staged_folder, &names_.staged_zip}) {
      if (exists_at(parent_, *name)) remove_tree_at(parent_, *name);
    }
  }

  const std::string& contents() const { return names_.staged_folder; }
  const std::string& zip_in_progress() const { return names_.staged_zip; }

  // Call this only when both staged items are complete: a missing staged folder is an error, but a
  // missing staged zip is passed over by the swap without one.
  Result<std::monostate> put_in_place() {
    if (const auto swapped = swap_in_web_game(parent_, names_); !swapped) return Error{kFinishFailure + swapped.error()};
    return std::monostate{};
  }

 private:
  // Not owned; it must outlive this object, because the destructor still uses it.
  const FileDescriptor& parent_;
  WebSwap names_;
};

// Links are not followed, so a link in the zip's place is refused just as a folder is. A missing
// path passes, and so does a regular file, which the swap will replace.
Result<std::monostate> check_zip_place(const std::filesystem::path& zip) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(zip, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return Error{"zip を置く場所にファイルではないものがあります: " + path_text(zip)};
  }
  return std::monostate{};
}

}  // namespace

std::filesystem::path web_zip_beside(const std::filesystem::path& folder) {
  // The suffix is appended rather than set as the extension, so "game.v2" gives "game.v2.zip" and
  // not "game.zip".
  const auto name = folder.filename().native() + ".zip";
  return folder.parent_path() / name;
}

Result<nlohmann::ordered_json> export_web_game(const WebExportRequest& request, const ExportProgress& progress) {
  progress("下ごしらえ", 0);
  if (!holds_project(request.project)) return Error{"project.json が見つかりません: " + path_text(request.project)};

  std::error_code error;
  // create_directories returns false for a folder that already exists, so error alone decides.
  if (std::filesystem::create_directories(request.destination, error); error) {
    return Error{"フォルダを作れません: " + os_error_text(error)};
  }
  // The canonical path names the folder even when it was given as "out/" or "out/.".
  const std::filesystem::path destination = display_path(request.destination);
  if (const auto apart = check_no_overlap(display_path(request.project), destination.native()); !apart) {
    return Error{apart.error()};
  }
  if (const auto usable = check_web_destination_contents(destination); !usable) return Error{usable.error()};
  const auto zip = web_zip_beside(destination);
  if (const auto placed = check_zip_place(zip); !placed) return Error{placed.error()};
  const auto destination_folder = open_folder(destination);
  if (!destination_folder) return Error{"フォルダを作れません: " + destination_folder.error()};
  // The staged items, the zip and the destination share this parent, which lets the swap work by
  // renames within one directory.
  const auto zip_folder = open_folder(zip.parent_path());
  if (!zip_folder) return Error{"zip を書けません: " + zip_folder.error()};
  // What a killed export left behind goes first: a swap it began is finished, the rest removed.
  if (const auto finished = finish_interrupted_web_swap(zip_folder.value(), destination.filename().native()); !finished) {
    return Error{kFinishFailure + finished.error()};
  }
  remove_stale_temporaries(destination_folder.value());
  // This has to follow the finished swap: a staged zip left by an ended process has a stale name
  // too, and would be deleted before it could be renamed.
  remove_stale_zip_leftovers(zip_folder.value(), zip.parent_path());
  const auto project = ConfinedRoot::open(request.project);
  if (!project) return Error{"project.json が見つかりません: " + path_text(request.project)};

  const auto name = sanitize_exe_name(request.title);
  // Declared after zip_folder, which it refers to, so it is destroyed first. From here on, an
  // early return removes the staged items.
  WebStaging staging(zip_folder.value(), destination.filename().native(), zip.filename().native());
  const auto contents = zip.parent_path() / staging.contents();
  if (std::filesystem::create_directory(contents, error); error) return Error{"フォルダを作れません: " + os_error_text(error)};
  // Marked while still empty, so that a kill during the long copying leaves a folder the host can
  // recognise as its own.
  if (const auto marked = mark_temporary_folder(zip_folder.value(), staging.contents()); !marked) {
    return Error{"フォルダを作れません: " + marked.error()};
  }
  progress("プレイヤーを写しています", 5);
  const auto page_bytes = write_web_player_page(request.pages, contents);
  if (!page_bytes) return Error{page_bytes.error()};
  progress("データを写しています", 20);
  const auto data = copy_game_files(project.value(), contents / "gamedata", progress, {20, 70}, copy_to_staged_file_at);
  if (!data) return Error{data.error()};
  if (const auto written = write_staged_file(contents / "説明書.txt", web_readme_text(name)); !written) {
    return Error{"説明書を書けません: " + written.error()};
  }

  progress("zip にまとめています", 70);
  unsigned shown = 70;
  const auto zip_bytes = write_folder_zip(contents, zip.parent_path() / staging.zip_in_progress(), [&](double share) {
    // Packing spans 70 to 94 percent: a share of 0.5 gives 70 + 12 = 82. A share of 0.03 still
    // floors to 70, which is not above shown, so nothing is reported.
    const auto percent = 70 + static_cast<unsigned>(std::floor(share * 24));
    if (percent <= shown || percent > 94) return;
    shown = percent;
    progress("zip にまとめています", percent);
  });
  if (!zip_bytes) return Error{"zip を書けません: " + zip_bytes.error()};

  progress("仕上げています", 94);
  // The flush goes ahead of the renames; in the reverse order, a power cut could leave final names
  // on incomplete contents.
  if (const auto flushed = flush_staged_files(zip.parent_path()); !flushed) return Error{kFinishFailure + flushed.error()};
  if (const auto placed = staging.put_in_place(); !placed) return Error{placed.error()};

  progress("できました", 100);
  nlohmann::ordered_json result;
  result["dest"] = path_text(destination);
  result["zip"] = path_text(zip);
  result["files"] = data.value().files;
  // files counts the game data alone, while bytes adds the player page; the read-me is in neither.
  result["bytes"] = data.value().bytes + page_bytes.value();
  result["zipBytes"] = zip_bytes.value();
  // Present only when something was skipped, so readers of the result must treat the key as
  // optional.
  if (!data.value().skipped.empty()) result["skipped"] = data.value().skipped;
  return result;
}

}  // namespace pokira
