#include "pak_mode.hpp"

#include <system_error>

namespace pokira {

std::filesystem::path pak_path(const std::filesystem::path& exe_folder) { return exe_folder / "gamedata.pak"; }

bool is_pak_mode(const std::filesystem::path& exe_folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(pak_path(exe_folder), error);
}

}  // namespace pokira
