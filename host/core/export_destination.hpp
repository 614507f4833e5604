#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "result.hpp"

namespace pokira {

// Refuses a destination that is the project, lies inside it or holds it (display paths compared
// component by component): an export into its own project would copy what it has just copied.
Result<std::monostate> check_no_overlap(const std::string& project_display, const std::string& destination_display);

// The names an export writes beside the game's executable.
inline constexpr const char* kExportDataNames[] = {"gamedata", "gamedata.pak", "説明書.txt"};

// Refuses a destination that holds anything but an earlier export: the data names above,
// executables (regular files with an execute bit) and the host's temporary files. The message
// names at most five of the other entries in byte order. A folder that cannot be listed passes.
Result<std::monostate> check_destination_contents(const std::filesystem::path& destination);

// The names a web export writes into the game's folder.
inline constexpr const char* kWebExportNames[] = {"index.html", "favicon.ico", "assets", "gamedata", "説明書.txt"};

// The same for the folder of a web game, where an earlier export left the names above and an
// interrupted one the host's temporary files.
Result<std::monostate> check_web_destination_contents(const std::filesystem::path& destination);

// Refuses an executable name that is one of the data names: Linux has no ".exe" to keep them apart,
// so the copied player and the data would take each other's place.
Result<std::monostate> check_exe_name(const std::string& exe_name);

}  // namespace pokira
