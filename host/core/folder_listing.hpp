#pragma once

#include <filesystem>
#include <vector>

#include "result.hpp"

namespace pokira {

// The entries of one folder, sorted by file name byte-wise, so that every run sees the same order
// whatever the file system delivers. The failure carries the system's error text alone.
Result<std::vector<std::filesystem::directory_entry>> sorted_folder_entries(const std::filesystem::path& folder);

// File names starting with "." are hidden: the studio's own folder, version control, editors' files.
bool is_hidden_name(const std::filesystem::path& entry);

// Whether anything, a dangling link included, lies at the path.
bool something_exists_at(const std::filesystem::path& path);

}  // namespace pokira
