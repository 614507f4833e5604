#include "export_game.hpp"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "exe_name.hpp"
#include "export_destination.hpp"
#include "export_exclusion.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "pak.hpp"
#include "paths.hpp"
#include "readme_text.hpp"

namespace pokira {
namespace {

struct Copied {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

bool is_left_out(const std::filesystem::directory_entry& entry, bool is_folder) {
  const auto name = entry.path().filename().native();
  return name == ".pokira" || is_excluded(name, is_folder);
}

std::uint64_t count_data_files(const std::filesystem::path& folder) {
  std::uint64_t count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    std::error_code unknown_type;
    if (entries->is_directory(unknown_type)) {
      if (!is_left_out(*entries, true)) count += count_data_files(entries->path());
    } else if (entries->is_regular_file(unknown_type) && !is_left_out(*entries, false)) {
      ++count;
    }
  }
  return count;
}

class CheckBuildCopy {
 public:
  CheckBuildCopy(std::uint64_t total, const ExportProgress& progress) : total_(std::max<std::uint64_t>(total, 1)), progress_(progress) {}

  Result<std::monostate> copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string failure = "データを写せません: ";
    std::error_code error;
    if (std::filesystem::create_directories(to, error); error) return Error{failure + error.message()};
    std::filesystem::directory_iterator entries(from, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
      const auto& entry = *entries;
      const auto target = to / entry.path().filename();
      // An entry whose type cannot be told (a dangling link) is neither a folder nor a file to copy.
      std::error_code unknown_type;
      if (entry.is_directory(unknown_type)) {
        if (is_left_out(entry, true)) continue;
        if (auto copied = copy(entry.path(), target); !copied) return copied;
      } else if (entry.is_regular_file(unknown_type)) {
        if (is_left_out(entry, false)) continue;
        const auto bytes = copy_file_atomically(entry.path(), target);
        if (!bytes) return Error{failure + bytes.error()};
        ++copied_.files;
        copied_.bytes += bytes.value();
        progress_("データを写しています", static_cast<unsigned>(std::min<std::uint64_t>(94, 20 + copied_.files * 74 / total_)));
      }
    }
    if (error) return Error{failure + error.message()};
    return std::monostate{};
  }

  const Copied& copied() const { return copied_; }

 private:
  std::uint64_t total_;
  const ExportProgress& progress_;
  Copied copied_;
};

bool holds_project(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "project.json", error);
}

Result<Copied> write_game_data(const ExportRequest& request, const ExportProgress& progress) {
  const auto& destination = request.destination;
  if (request.release) {
    progress("データを暗号化しています", 20);
    const auto packed = write_pak(request.project, destination / "gamedata.pak");
    if (!packed) return Error{"暗号化に失敗: " + packed.error()};
    return Copied{packed.value().files, packed.value().bytes};
  }
  progress("データを写しています", 20);
  CheckBuildCopy copy(count_data_files(request.project), progress);
  if (const auto copied = copy.copy(request.project, destination / "gamedata"); !copied) return Error{copied.error()};
  // A check build never counts as a release, whatever the project is marked.
  std::error_code ignored;
  std::filesystem::remove(destination / "gamedata" / ".release", ignored);
  return copy.copied();
}

}  // namespace

Result<nlohmann::ordered_json> export_game(const ExportRequest& request, const ExportProgress& progress) {
  const auto& destination = request.destination;
  progress("下ごしらえ", 0);
  if (!holds_project(request.project)) return Error{"project.json が見つかりません: " + path_text(request.project)};

  std::error_code error;
  if (std::filesystem::create_directories(destination, error); error) {
    return Error{"フォルダを作れません: " + error.message()};
  }
  const auto destination_display = display_path(destination);
  if (const auto apart = check_no_overlap(display_path(request.project), destination_display); !apart) {
    return Error{apart.error()};
  }
  if (const auto usable = check_destination_contents(destination); !usable) return Error{usable.error()};

  const auto name = sanitize_exe_name(request.title);
  const auto executable = destination / name;
  progress("本体を写しています", 5);
  if (const auto copied = copy_file_atomically(request.player_template, executable); !copied) {
    return Error{"Player を写せません: " + copied.error()};
  }

  if (something_exists_at(destination / "gamedata")) {
    progress("前の中身を片付けています", 12);
    if (std::filesystem::remove_all(destination / "gamedata", error); error) {
      return Error{"前の gamedata を消せません: " + error.message()};
    }
  }
  std::error_code ignored;
  std::filesystem::remove(destination / "gamedata.pak", ignored);

  const auto data = write_game_data(request, progress);
  if (!data) return Error{data.error()};

  progress("仕上げています", 94);
  if (const auto written = write_file_atomically(destination / "説明書.txt", readme_text(name, request.release));
      !written) {
    return Error{"説明書を書けません: " + written.error()};
  }

  const auto executable_size = std::filesystem::file_size(executable, error);
  progress("できました", 100);
  nlohmann::ordered_json result;
  result["dest"] = destination_display;
  result["exe"] = name;
  result["files"] = data.value().files;
  result["bytes"] = data.value().bytes + (error ? 0 : executable_size);
  return result;
}

}  // namespace pokira
