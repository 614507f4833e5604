#include "export_game.hpp"

#include <system_error>

#include "exe_name.hpp"
#include "export_destination.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "game_data_copy.hpp"
#include "pak.hpp"
#include "paths.hpp"
#include "project_root.hpp"
#include "readme_text.hpp"

namespace pokira {
namespace {

Result<CopiedData> write_game_data(const ExportRequest& request, const ExportProgress& progress) {
  const auto& destination = request.destination;
  if (request.release) {
    progress("データを暗号化しています", 20);
    const auto packed = write_pak(request.project, destination / "gamedata.pak");
    if (!packed) return Error{"暗号化に失敗: " + packed.error()};
    return CopiedData{packed.value().files, packed.value().bytes};
  }
  return copy_game_data(request.project, destination / "gamedata", progress, {20, 94}, copy_file_atomically);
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
