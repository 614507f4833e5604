/*
 * Names, creates and deletes the backup run folders of a project. reserve_backup_run tries the
 * names from backup_run_name in turn until one can be created, and prune_backups relies on the
 * order of those names to find the oldest, so a change to the format also changes what gets
 * deleted.
 */
#include "backups.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "confined_root.hpp"
#include "os_error.hpp"
#include "tree_removal.hpp"

namespace pokira {

std::filesystem::path backups_relative() { return std::filesystem::path(".pokira") / "backups"; }

std::filesystem::path backups_folder(const std::filesystem::path& base) { return base / backups_relative(); }

std::string backup_run_name(std::time_t now, unsigned n) {
  auto name = std::to_string(now < 0 ? 0 : now);
  if (n == 0) return name;
  // Padded to three digits, 7 becomes ".007"; unpadded, ".10" would sort before ".2".
  auto count = std::to_string(n);
  return name + "." + std::string(count.size() < 3 ? 3 - count.size() : 0, '0') + count;
}

Result<std::filesystem::path> reserve_backup_run(const ConfinedRoot& root, std::time_t now) {
  const auto folder = root.open_folder(backups_relative(), true);
  if (!folder) return Error{folder.error()};
  for (unsigned n = 0;; ++n) {
    const auto name = backup_run_name(now, n);
    // Creating the folder is also the test whether the name is free, so two saves cannot both get
    // the same run.
    if (::mkdirat(folder.value().get(), name.c_str(), 0777) == 0) return backups_relative() / name;
    if (errno != EEXIST) return os_failure(errno);
  }
}

Result<std::uint64_t> prune_backups(const std::filesystem::path& base, std::uint64_t keep) {
  // Runs are deleted only when the backups folder and each run are real folders inside the
  // project: through a link the deletion would reach whatever folder it names.
  const auto root = ConfinedRoot::open(base);
  // A project or backups folder that cannot be opened counts as nothing to delete; a failed
  // listing below is an error.
  if (!root) return std::uint64_t{0};
  const auto folder = root.value().open_folder(backups_relative());
  if (!folder) return std::uint64_t{0};
  auto entries = root.value().list(backups_relative());
  if (!entries) return Error{entries.error()};
  sort_by_name(entries.value());

  std::vector<std::string> runs;
  for (const auto& entry : entries.value()) {
    if (entry.kind == ConfinedRoot::Entry::Kind::Folder) runs.push_back(entry.name.native());
  }
  std::uint64_t deleted = 0;
  // With five runs and keep 3, indexes 0 and 1 are tried. A run that cannot be removed is not made
  // up for by deleting a newer one.
  for (std::size_t index = 0; runs.size() - index > keep; ++index) {
    if (remove_tree_at(folder.value(), runs[index])) ++deleted;
  }
  return deleted;
}

}  // namespace pokira
