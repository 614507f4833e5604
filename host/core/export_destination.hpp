#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "result.hpp"

namespace pokira {

// Refuses a destination that is the project, lies inside it or holds it (display paths compared
// component by component): an export into its own project would copy what it has just copied.
Result<std::monostate> check_no_overlap(const std::string& project_display, const std::string& destination_display);

// Refuses a destination that holds anything but an earlier export: "説明書.txt", "gamedata",
// "gamedata.pak" and executables (regular files with an execute bit). The message names at most
// five of the other entries in byte order. A folder that cannot be listed passes.
Result<std::monostate> check_destination_contents(const std::filesystem::path& destination);

// The same for the folder of a web game, where an earlier export left "index.html", "assets",
// "gamedata" and "説明書.txt", and an interrupted one the host's temporary files.
Result<std::monostate> check_web_destination_contents(const std::filesystem::path& destination);

}  // namespace pokira
