#include "backups.hpp"

#include <string>
#include <system_error>
#include <vector>

#include "folder_listing.hpp"

namespace pokira {

std::filesystem::path backups_folder(const std::filesystem::path& base) { return base / ".pokira" / "backups"; }

std::filesystem::path backup_run_folder(const std::filesystem::path& base, std::time_t now) {
  return backups_folder(base) / std::to_string(now < 0 ? 0 : now);
}

Result<std::uint64_t> prune_backups(const std::filesystem::path& base, std::uint64_t keep) {
  const auto folder = backups_folder(base);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::uint64_t{0};
  const auto entries = sorted_folder_entries(folder);
  if (!entries) return Error{entries.error()};

  std::vector<std::filesystem::path> runs;
  for (const auto& entry : entries.value()) {
    // A link to a folder is not a run of ours: deleting through it would reach outside.
    if (std::filesystem::is_directory(entry.symlink_status(error))) runs.push_back(entry.path());
  }
  std::uint64_t deleted = 0;
  for (std::size_t index = 0; runs.size() - index > keep; ++index) {
    std::filesystem::remove_all(runs[index], error);
    if (!error) ++deleted;
  }
  return deleted;
}

}  // namespace pokira
