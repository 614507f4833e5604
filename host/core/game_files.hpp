#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "confined_root.hpp"
#include "result.hpp"

namespace pokira {

struct GameFile {
  std::string name;  // relative to the project, "/" between folders: "assets/kiln/bg.png"
  std::uint64_t size = 0;
};

// What an export takes from a project: its folders and files in listing order, and what it passed
// over and why ("assets/ext: フォルダへのリンクはたどりません"), so that nothing is left out silently.
struct GameFiles {
  std::vector<std::string> folders;
  std::vector<GameFile> files;
  std::vector<std::string> skipped;
};

// Walks the project below its root without following links out of it, leaving out ".release" and
// whatever is_excluded says is not game data. A folder that cannot be listed ends the walk with the
// operating system's error text.
Result<GameFiles> collect_game_files(const ConfinedRoot& project);

}  // namespace pokira
