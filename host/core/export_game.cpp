#include "export_game.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "confined_root.hpp"
#include "exe_name.hpp"
#include "export_destination.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "game_files_copy.hpp"
#include "os_error.hpp"
#include "pak.hpp"
#include "paths.hpp"
#include "player_template.hpp"
#include "project_root.hpp"
#include "readme_text.hpp"
#include "temporary_name.hpp"
#include "tree_removal.hpp"

namespace pokira {
namespace {

// Puts the complete staging folder in the place of the earlier "gamedata" (if any) and removes the
// earlier one afterwards, so that a failed export never leaves the destination without working data.
Result<std::monostate> swap_in(const FileDescriptor& destination, const std::string& staging) {
  struct stat status {};
  if (::fstatat(destination.get(), "gamedata", &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (::renameat(destination.get(), staging.c_str(), destination.get(), "gamedata") != 0) return os_failure(errno);
    return std::monostate{};
  }
  if (::renameat2(destination.get(), staging.c_str(), destination.get(), "gamedata", RENAME_EXCHANGE) != 0) {
    // File systems without an atomic exchange get two renames; between them only the old data moves aside.
    if (errno != EINVAL && errno != ENOSYS) return os_failure(errno);
    const auto aside = temporary_name_for("gamedata");
    if (::renameat(destination.get(), "gamedata", destination.get(), aside.c_str()) != 0) return os_failure(errno);
    mark_temporary_folder(destination, aside);
    if (::renameat(destination.get(), staging.c_str(), destination.get(), "gamedata") != 0) {
      const int failure = errno;
      ::renameat(destination.get(), aside.c_str(), destination.get(), "gamedata");
      return os_failure(failure);
    }
    remove_tree_at(destination, aside);
    return std::monostate{};
  }
  // After the exchange the staging name holds the earlier data.
  mark_temporary_folder(destination, staging);
  remove_tree_at(destination, staging);
  return std::monostate{};
}

Result<CopiedGameFiles> write_check_build(const ExportRequest& request, const ConfinedRoot& project,
                                 const FileDescriptor& destination, const ExportProgress& progress) {
  progress("データを写しています", 20);
  const auto staging = temporary_name_for("gamedata");
  if (::mkdirat(destination.get(), staging.c_str(), 0777) != 0) return Error{"データを写せません: " + os_failure(errno).message};
  if (const auto marked = mark_temporary_folder(destination, staging); !marked) {
    remove_tree_at(destination, staging);
    return Error{"データを写せません: " + marked.error()};
  }
  // Nobody reads the staging folder before the swap, and an export can always be made again, so its
  // files are synced once, all together, rather than one by one.
  auto copied = copy_game_files(project, request.destination / staging, progress, {20, 94}, copy_to_staged_file_at);
  if (copied) {
    if (const auto flushed = flush_staged_files(request.destination / staging); !flushed) {
      copied = Error{"データを写せません: " + flushed.error()};
    }
  }
  if (!copied) {
    remove_tree_at(destination, staging);
    return copied;
  }
  unmark_temporary_folder(destination, staging);
  if (const auto swapped = swap_in(destination, staging); !swapped) {
    remove_tree_at(destination, staging);
    return Error{"データを写せません: " + swapped.error()};
  }
  // The swap lasts once the folder holding it is synced.
  if (::fsync(destination.get()) != 0) return Error{"データを写せません: " + os_error_text(errno)};
  ::unlinkat(destination.get(), "gamedata.pak", 0);
  return copied;
}

Result<CopiedGameFiles> write_release_build(const ExportRequest& request, const FileDescriptor& destination,
                                   const ExportProgress& progress) {
  progress("データを暗号化しています", 20);
  // The pak is written beside the earlier one and renamed over it when complete.
  const auto packed = write_pak(request.project, request.destination / "gamedata.pak");
  if (!packed) return Error{"暗号化に失敗: " + packed.error()};
  struct stat status {};
  if (::fstatat(destination.get(), "gamedata", &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const auto removed = remove_tree_at(destination, "gamedata"); !removed) {
      return Error{"前の gamedata を消せません: " + removed.error()};
    }
  }
  return CopiedGameFiles{packed.value().files, packed.value().bytes, packed.value().skipped};
}

}  // namespace

Result<nlohmann::ordered_json> export_game(const ExportRequest& request, const ExportProgress& progress) {
  const auto& destination = request.destination;
  progress("下ごしらえ", 0);
  if (!holds_project(request.project)) return Error{"project.json が見つかりません: " + path_text(request.project)};

  std::error_code error;
  if (std::filesystem::create_directories(destination, error); error) {
    return Error{"フォルダを作れません: " + os_error_text(error)};
  }
  const auto destination_display = display_path(destination);
  if (const auto apart = check_no_overlap(display_path(request.project), destination_display); !apart) {
    return Error{apart.error()};
  }
  if (const auto usable = check_destination_contents(destination); !usable) return Error{usable.error()};
  const auto name = sanitize_exe_name(request.title);
  if (const auto usable = check_exe_name(name); !usable) return Error{usable.error()};
  const auto destination_folder = open_folder(destination);
  if (!destination_folder) return Error{"フォルダを作れません: " + destination_folder.error()};
  // What a killed export left behind (a half-written pak, a half-copied data folder) goes first.
  remove_stale_temporaries(destination_folder.value());
  const auto project = ConfinedRoot::open(request.project);
  if (!project) return Error{"project.json が見つかりません: " + path_text(request.project)};

  const auto executable = destination / name;
  progress("本体を写しています", 5);
  if (const auto copied = copy_player_template(request.player_template, executable); !copied) {
    return Error{"Player を写せません: " + copied.error()};
  }
  if (something_exists_at(destination / "gamedata")) progress("前の中身を片付けています", 12);

  const auto data = request.release ? write_release_build(request, destination_folder.value(), progress)
                                    : write_check_build(request, project.value(), destination_folder.value(), progress);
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
  if (!data.value().skipped.empty()) result["skipped"] = data.value().skipped;
  return result;
}

}  // namespace pokira
