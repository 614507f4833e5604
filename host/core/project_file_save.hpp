#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "result.hpp"

namespace pokira {

// Writes contents to relative_path below base (which it may not leave). An existing file is first
// copied into base/.pokira/backups/<Unix seconds of now>/relative_path, so that every save of one
// second forms one backup run. The result is the written file's path text.
Result<std::string> save_project_file(const std::filesystem::path& base, std::string_view relative_path,
                                      std::string_view contents, std::time_t now);

}  // namespace pokira
