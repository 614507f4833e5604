#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "confined_root.hpp"
#include "result.hpp"

namespace pokira {

// One file of a project save: its path relative to the project and its whole new text.
struct ProjectFileText {
  std::string path;
  std::string text;
};

// A project save is one unit. Before its first file is replaced, .pokira/recovery/saving.json names
// every file it will write with a digest of the new text; after the last, the save generation (a count
// of completed saves in .pokira/recovery/generation) goes up and the marker is removed. A marker found
// at the next open therefore says the save was cut short, and the digests say which files already hold
// the new text, whatever their modification times.
Result<std::monostate> begin_project_save(const ConfinedRoot& root, std::uint64_t generation,
                                          const std::vector<ProjectFileText>& files);
Result<std::monostate> finish_project_save(const ConfinedRoot& root, std::uint64_t generation);

// The number of completed saves; 0 for a project never saved this way.
std::uint64_t saved_generation(const ConfinedRoot& root);

// What a cut-short save left: the files that hold its new text, and those still holding the old one.
struct InterruptedSave {
  std::vector<std::string> written;
  std::vector<std::string> unwritten;
};
std::optional<InterruptedSave> interrupted_save(const ConfinedRoot& root);

}  // namespace pokira
