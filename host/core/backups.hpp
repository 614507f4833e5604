#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "result.hpp"

namespace pokira {

// .pokira/backups below a project: one folder per backup run, named by its Unix time in seconds.
std::filesystem::path backups_relative();
std::filesystem::path backups_folder(const std::filesystem::path& base);

// The run folder of a save at time now ("0" before 1970).
std::filesystem::path backup_run_folder(const std::filesystem::path& base, std::time_t now);

// Deletes the oldest backup runs (first in byte-wise name order) until at most keep remain and
// returns how many were deleted. Plain files and links in the backups folder are never touched,
// and nothing is deleted when the backups folder is not a real folder inside base.
Result<std::uint64_t> prune_backups(const std::filesystem::path& base, std::uint64_t keep);

}  // namespace pokira
