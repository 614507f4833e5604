#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "result.hpp"

namespace pokira {

// Keeps a text the studio holds for a project file (its own version, set aside when the author takes
// the version another program wrote) in a new backup run of now, as a save keeps the version it replaces.
// The result is the backup's path.
Result<std::string> keep_text_as_backup(const std::filesystem::path& base, std::string_view relative_path,
                                        std::string_view contents, std::time_t now);

}  // namespace pokira
