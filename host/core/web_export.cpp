#include "web_export.hpp"

#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "exe_name.hpp"
#include "export_destination.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "folder_zip.hpp"
#include "game_data_copy.hpp"
#include "paths.hpp"
#include "project_root.hpp"
#include "readme_text.hpp"
#include "web_player_page.hpp"

namespace pokira {
namespace {

// What an earlier web export put into the destination; the new export replaces all of it.
const char* const kExportedEntries[] = {"index.html", "assets", "gamedata", "説明書.txt"};

const std::string kFinishFailure = "書き出しを仕上げられません: ";

// The work of one export that is not in place yet: the new folder's contents, the earlier export's
// entries once moved aside, and the new zip. Whatever is left of them at the end is removed.
class WebStaging {
 public:
  WebStaging(const std::filesystem::path& destination, const std::filesystem::path& zip)
      : destination_(destination),
        zip_(zip),
        contents_(temporary_path_beside(destination / "web")),
        earlier_(temporary_path_beside(destination / "earlier")),
        zip_in_progress_(temporary_path_beside(zip)) {}
  WebStaging(const WebStaging&) = delete;
  WebStaging& operator=(const WebStaging&) = delete;
  ~WebStaging() {
    std::error_code ignored;
    std::filesystem::remove_all(contents_, ignored);
    std::filesystem::remove_all(earlier_, ignored);
    std::filesystem::remove(zip_in_progress_, ignored);
  }

  const std::filesystem::path& contents() const { return contents_; }
  const std::filesystem::path& zip_in_progress() const { return zip_in_progress_; }

  // Moves the earlier export aside, the new contents in and then the zip to its name; when any step
  // fails, the steps done are undone in reverse, so the earlier export stays as it was.
  Result<std::monostate> put_in_place() {
    std::error_code error;
    std::filesystem::create_directory(earlier_, error);
    for (const char* name : kExportedEntries) {
      if (!error && something_exists_at(destination_ / name)) move(destination_ / name, earlier_ / name, error);
    }
    for (const char* name : kExportedEntries) {
      if (!error && something_exists_at(contents_ / name)) move(contents_ / name, destination_ / name, error);
    }
    if (!error) move(zip_in_progress_, zip_, error);
    if (!error) return std::monostate{};
    // The zip's rename is the last step, so an earlier zip is never replaced by a failed export.
    for (auto done = moves_.rbegin(); done != moves_.rend(); ++done) {
      std::error_code ignored;
      std::filesystem::rename(done->second, done->first, ignored);
    }
    return Error{kFinishFailure + error.message()};
  }

 private:
  void move(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    std::filesystem::rename(from, to, error);
    if (!error) moves_.emplace_back(from, to);
  }

  std::filesystem::path destination_;
  std::filesystem::path zip_;
  std::filesystem::path contents_;
  std::filesystem::path earlier_;
  std::filesystem::path zip_in_progress_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves_;
};

// What an interrupted export left in the destination goes before a new one starts.
void remove_leftovers(const std::filesystem::path& destination) {
  const auto entries = sorted_folder_entries(destination);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    std::error_code ignored;
    if (is_temporary_name(entry.path())) std::filesystem::remove_all(entry.path(), ignored);
  }
}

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
  const auto name = folder.filename().native() + ".zip";
  return folder.parent_path() / name;
}

Result<nlohmann::ordered_json> export_web_game(const WebExportRequest& request, const ExportProgress& progress) {
  progress("下ごしらえ", 0);
  if (!holds_project(request.project)) return Error{"project.json が見つかりません: " + path_text(request.project)};

  std::error_code error;
  if (std::filesystem::create_directories(request.destination, error); error) {
    return Error{"フォルダを作れません: " + error.message()};
  }
  // The canonical path names the folder even when it was given as "out/" or "out/.".
  const std::filesystem::path destination = display_path(request.destination);
  if (const auto apart = check_no_overlap(display_path(request.project), destination.native()); !apart) {
    return Error{apart.error()};
  }
  if (const auto usable = check_web_destination_contents(destination); !usable) return Error{usable.error()};
  const auto zip = web_zip_beside(destination);
  if (const auto placed = check_zip_place(zip); !placed) return Error{placed.error()};
  remove_leftovers(destination);

  const auto name = sanitize_exe_name(request.title);
  WebStaging staging(destination, zip);
  if (std::filesystem::create_directory(staging.contents(), error); error) {
    return Error{"フォルダを作れません: " + error.message()};
  }
  progress("プレイヤーを写しています", 5);
  const auto page_bytes = write_web_player_page(request.pages, staging.contents());
  if (!page_bytes) return Error{page_bytes.error()};
  const auto data = copy_game_data(request.project, staging.contents() / "gamedata", progress, {20, 70}, copy_to_staged_file);
  if (!data) return Error{data.error()};
  if (const auto written = write_staged_file(staging.contents() / "説明書.txt", web_readme_text(name)); !written) {
    return Error{"説明書を書けません: " + written.error()};
  }

  progress("zip にまとめています", 70);
  unsigned shown = 70;
  const auto zip_bytes = write_folder_zip(staging.contents(), staging.zip_in_progress(), [&](double share) {
    const auto percent = 70 + static_cast<unsigned>(std::floor(share * 24));
    if (percent <= shown || percent > 94) return;
    shown = percent;
    progress("zip にまとめています", percent);
  });
  if (!zip_bytes) return Error{"zip を書けません: " + zip_bytes.error()};

  progress("仕上げています", 94);
  for (const auto& written : {destination, zip.parent_path()}) {
    if (const auto flushed = flush_staged_files(written); !flushed) return Error{kFinishFailure + flushed.error()};
  }
  if (const auto placed = staging.put_in_place(); !placed) return Error{placed.error()};

  progress("できました", 100);
  nlohmann::ordered_json result;
  result["dest"] = path_text(destination);
  result["zip"] = path_text(zip);
  result["files"] = data.value().files;
  result["bytes"] = data.value().bytes + page_bytes.value();
  result["zipBytes"] = zip_bytes.value();
  return result;
}

}  // namespace pokira
