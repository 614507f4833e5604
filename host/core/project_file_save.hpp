#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"
#include "save_marker.hpp"

namespace pokira {

// Who asked for a save: the author, or the studio's autosave. A backup run an autosave made holds the
// marker file kAutosaveMark, so that the author can find the last version saved by hand.
enum class SavedBy { Author, Autosave };
inline constexpr char kAutosaveMark[] = ".autosave";

struct ProjectSave {
  std::uint64_t generation = 0;  // the save generation this save completed
  std::string run;               // the backup run's name; empty when nothing was replaced
};

// Writes each file below base (which none may leave), in the order given, as one save: every path is
// checked before anything is written, the save is marked begun and finished (save_marker.hpp), and the
// file each replaces is first copied into one backup run of its own, base/.pokira/backups/<run>/path.
// Temporaries ended processes left beside the files are removed once, after the last file.
Result<ProjectSave> save_project(const std::filesystem::path& base, const std::vector<ProjectFileText>& files,
                                 std::time_t now, SavedBy by = SavedBy::Author);

// One file saved the same way; the result is the written file's path text.
Result<std::string> save_project_file(const std::filesystem::path& base, std::string_view relative_path,
                                      std::string_view contents, std::time_t now);

}  // namespace pokira
