#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host_context.hpp"
#include "result.hpp"

namespace pokira {

// The project folder's display path, or null when no project is found.
nlohmann::ordered_json project_root(const HostContext& context);

// Where the pages fetch game data from: the pak in a released game, else the project folder.
nlohmann::ordered_json external_assets_root(const HostContext& context);

// A released game, or a project marked by a regular file ".release".
bool is_release(const HostContext& context);

// Makes the chosen folder the current project when it holds a project.json; its path text.
Result<std::string> open_project(HostContext& context, const std::filesystem::path& folder);

// Writes the player's benchmark report to exe folder/"bench_result.txt"; its path text.
Result<std::string> save_report(const HostContext& context, std::string_view text);

// Only web pages go to the system's URL handler: anything else could start a program.
bool is_web_url(std::string_view url);

}  // namespace pokira
