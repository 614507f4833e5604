#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "confined_root.hpp"
#include "result.hpp"

namespace pokira {

// .pokira/backups below a project: one folder per backup run (one run per save), named by the Unix
// time of the save in seconds; a later save of the same second adds "." and a three-digit count, so
// that byte-wise name order stays age order and no save overwrites another's backup.
std::filesystem::path backups_relative();
std::filesystem::path backups_folder(const std::filesystem::path& base);

// The name of the n-th run started in the second now (n = 0: the plain seconds; "0" before 1970).
std::string backup_run_name(std::time_t now, unsigned n);

// Makes a new run folder for a save at time now, below the backups folder, and returns its path
// relative to the project root.
Result<std::filesystem::path> reserve_backup_run(const ConfinedRoot& root, std::time_t now);

// Deletes the oldest backup runs (first in byte-wise name order) until at most keep remain and
// returns how many were deleted. Plain files and links in the backups folder are never touched,
// and nothing is deleted when the backups folder is not a real folder inside base.
Result<std::uint64_t> prune_backups(const std::filesystem::path& base, std::uint64_t keep);

}  // namespace pokira
