/*
 * Reads one folder into a byte-wise sorted list and answers small questions about names and paths.
 * A listing is whole or an error, never partial.
 */
#include "folder_listing.hpp"

#include <algorithm>
#include <system_error>

#include "os_error.hpp"

namespace pokira {

Result<std::vector<std::filesystem::directory_entry>> sorted_folder_entries(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return Error{os_error_text(error)};
  std::vector<std::filesystem::directory_entry> sorted;
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) return Error{os_error_text(error)};
    sorted.push_back(*entries);
  }
  // A failed increment can leave the iterator at its end, which skips the check inside the loop.
  if (error) return Error{os_error_text(error)};
  std::sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) {
    return left.path().filename().native() < right.path().filename().native();
  });
  return sorted;
}

bool is_hidden_name(const std::filesystem::path& entry) { return entry.filename().native().starts_with('.'); }

bool something_exists_at(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status looks at the link itself, not its goal; a status that cannot be read counts as
  // nothing there.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace pokira
