#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "confined_root.hpp"
#include "export_progress.hpp"
#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

struct CopiedGameFiles {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
  std::vector<std::string> skipped;
};

// The percentages the copy reports as "データを写しています": after each file
// first + ⌊done × (last − first) / total⌋, at most last.
struct ProgressSpan {
  unsigned first;
  unsigned last;
};

// How one file is copied into its folder: copy_file_atomically_at, or copy_to_staged_file_at into a
// folder that is synced as a whole.
using FileCopyAt = Result<std::uintmax_t> (*)(const FileDescriptor& source, const FileDescriptor& folder,
                                              const std::string& name);

// Copies the project's game files (collect_game_files) into the fresh folder staging, which it makes.
// A failure carries "データを写せません: " and the system's text.
Result<CopiedGameFiles> copy_game_files(const ConfinedRoot& project, const std::filesystem::path& staging,
                                        const ExportProgress& progress, ProgressSpan span, FileCopyAt copy_file);

}  // namespace pokira
