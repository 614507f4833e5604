#pragma once

#include <filesystem>
#include <string>

#include "host_context.hpp"
#include "result.hpp"

namespace pokira {

// Creates a project in folder (made with its parents when missing): the four subfolders, the
// project, title and main scene documents with the trimmed title ("新しい作品" when blank) and
// empty manifest and fonts lists. A folder that already holds a project is refused untouched.
// The new project becomes the current one; the result is the folder's path text.
Result<std::string> create_project_folder(HostContext& context, const std::filesystem::path& folder,
                                          const std::string& title);

}  // namespace pokira
