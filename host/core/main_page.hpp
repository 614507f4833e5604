#pragma once

#include <filesystem>
#include <string>

namespace pokira {

// The page the main window opens. The author's build (the executable still under its build name, with
// no game data beside it) opens the studio page "studio.html"; an exported game (a copy under another
// name, or any copy with "gamedata.pak" or a "gamedata" folder beside it) opens the player page
// "index.html".
std::string main_page(const std::filesystem::path& exe_path);

// An exported game is the executable under any name other than its build name.
bool is_exported_game(const std::filesystem::path& exe_path);

}  // namespace pokira
