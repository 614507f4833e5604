/*
 * Finds the player executable that an export starts from and copies it without the data appended
 * to it. player_template_dirs builds the ordered list of folders, and find_player_template takes
 * the first match or names that same list in its error. copy_player_template then works on the
 * path found.
 */
#include "player_template.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "appended_pages.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "paths.hpp"
#include "utf8_text.hpp"

namespace pokira {
namespace {

// "debug" must come directly after "target": /w/target/debug/deps matches, /w/target/release/debug
// does not.
bool lies_in_debug_target(const std::filesystem::path& folder) {
  bool after_target = false;
  for (const auto& component : folder) {
    if (after_target && component == "debug") return true;
    after_target = component == "target";
  }
  return false;
}

}  // namespace

std::vector<std::filesystem::path> player_template_dirs(const std::optional<std::string>& player_env,
                                                        const std::filesystem::path& exe_folder) {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  if (player_env && is_valid_utf8(*player_env)) {
    const std::filesystem::path named(*player_env);
    if (std::filesystem::is_regular_file(named, error)) {
      // Only the folder of a named file is used; the search still looks there for
      // kPlayerBuildName, whatever the named file is called.
      folders.push_back(named.parent_path());
    } else if (std::filesystem::is_directory(named, error)) {
      folders.push_back(named);
    }
  }
  folders.push_back(exe_folder);
  // For /w/target/debug the walk adds /w/target/release, and the filter below then removes the
  // debug folder itself.
  for (auto folder = exe_folder; !folder.empty(); folder = folder.parent_path()) {
    if (folder.filename() == "target") folders.push_back(folder / "release");
    // The root is its own parent, so without this stop the walk would not end for an absolute
    // path.
    if (folder == folder.parent_path()) break;
  }
  std::erase_if(folders, lies_in_debug_target);
  return folders;
}

Result<std::filesystem::path> find_player_template(const std::optional<std::string>& player_env,
                                                   const std::filesystem::path& exe_folder) {
  const auto folders = player_template_dirs(player_env, exe_folder);
  std::error_code error;
  for (const auto& folder : folders) {
    const auto candidate = folder / kPlayerBuildName;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  const std::string name(kPlayerBuildName);
  std::string message = "Player のひな型が見つかりません。\n" + name +
                        " を、このエディタ（Studio）と同じフォルダに置いてください。\n"
                        "ゲームごとではなく、Studio 側に1本あれば、どのプロジェクトでも書き出せます。\n"
                        "探した場所:";
  for (const auto& folder : folders) message += "\n  " + path_text(folder);
  return Error{message};
}

Result<std::uintmax_t> copy_player_template(const std::filesystem::path& template_path,
                                            const std::filesystem::path& target) {
  const auto source = open_regular_file(template_path);
  if (!source) return Error{source.error()};
  // Measured on the descriptor that is then copied from, so length and bytes belong to the same
  // open file.
  const auto length = size_without_appended_pages(source.value().get());
  // No length comes with no reason, so a general input/output error stands in for one.
  if (!length) return Error{std::generic_category().message(EIO)};
  return copy_file_head_atomically(source.value(), *length, target);
}

}  // namespace pokira
