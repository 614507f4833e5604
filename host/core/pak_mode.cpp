/*
 * Locates gamedata.pak in the executable's folder and, when no usable one is there, picks the
 * message that tells the two causes apart.
 */
#include "pak_mode.hpp"

#include <system_error>

namespace pokira {

std::filesystem::path pak_path(const std::filesystem::path& exe_folder) { return exe_folder / "gamedata.pak"; }

bool is_pak_mode(const std::filesystem::path& exe_folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(pak_path(exe_folder), error);
}

std::string missing_game_data_text(const std::filesystem::path& exe_folder) {
  std::error_code error;
  // Looks at a link itself, not its target, so a dangling link gets the first message.
  const auto status = std::filesystem::symlink_status(pak_path(exe_folder), error);
  if (std::filesystem::exists(status)) return "ゲームのデータ（gamedata.pak）が通常のファイルではありません";
  return "ゲームのデータ（gamedata.pak）が見つかりません。ゲームの実行ファイルと同じフォルダに置いてください";
}

}  // namespace pokira
