#pragma once

#include <cstdint>
#include <filesystem>

#include "export_progress.hpp"
#include "result.hpp"

namespace pokira {

struct CopiedData {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

// The percentages the copy reports: "データを写しています" at first, then after each file
// first + ⌊done × (last − first) / total⌋, at most last.
struct ProgressSpan {
  unsigned first;
  unsigned last;
};

// How one file is copied: copy_file_atomically, or copy_to_staged_file into a folder synced as a whole.
using FileCopy = Result<std::uintmax_t> (*)(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies the project's game data into a plain folder (made when missing), leaving out ".pokira"
// and what is_excluded leaves out. The copy never counts as a release, whatever the project is
// marked: a copied ".release" is removed again. A failure carries "データを写せません: " and the
// system's text.
Result<CopiedData> copy_game_data(const std::filesystem::path& project, const std::filesystem::path& folder,
                                  const ExportProgress& progress, ProgressSpan span, FileCopy copy_file);

}  // namespace pokira
