#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pokira {

// The external web root: the value of POKIRA_WEBROOT, then exe folder/"webui", whichever first
// holds a regular file "studio.html". A value that is not valid UTF-8 is skipped.
std::optional<std::filesystem::path> find_external_web_root(const std::optional<std::string>& env_value,
                                                            const std::filesystem::path& exe_folder);

}  // namespace pokira
