#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "host_context.hpp"

namespace pokira {

// A folder is a project when it holds a regular file "project.json".
bool holds_project(const std::filesystem::path& folder);

// The first of: current project, first argument, last_project.txt, exe folder/"gamedata"
// that holds a regular file "project.json".
std::optional<std::filesystem::path> resolve_project_root(const HostContext& context);

// The project named by the bytes of last_project.txt: UTF-8, byte-order marks and surrounding
// white space removed; nothing when that leaves no text.
std::optional<std::filesystem::path> remembered_project_of(std::string_view bytes);

// resolve_project_root, else exe folder/"gamedata" (which may not exist).
std::filesystem::path data_root(const HostContext& context);

// Remembers a project chosen in this run: writes last_project.txt (a failure is ignored)
// and makes it the current project.
void set_current_project(HostContext& context, const std::filesystem::path& folder);

}  // namespace pokira
