/*
 * Chooses the start page from the executable's name first, then from the files beside it; under
 * the build name, the studio page remains when both lookups fail or find nothing.
 */
#include "main_page.hpp"

#include <system_error>

#include "player_template.hpp"

namespace pokira {

bool is_exported_game(const std::filesystem::path& exe_path) { return exe_path.filename() != kPlayerBuildName; }

std::string main_page(const std::filesystem::path& exe_path) {
  if (is_exported_game(exe_path)) return "index.html";
  const auto folder = exe_path.parent_path();
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / "gamedata.pak", error)) return "index.html";
  if (std::filesystem::is_directory(folder / "gamedata", error)) return "index.html";
  return "studio.html";
}

}  // namespace pokira
