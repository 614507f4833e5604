#pragma once

#include <nlohmann/json.hpp>

#include "host_context.hpp"

namespace pokira {

// The project folder's display path, or null when no project is found.
nlohmann::json project_root(const HostContext& context);

// Where the pages fetch game data from: the pak in a released game, else the project folder.
nlohmann::json external_assets_root(const HostContext& context);

// A released game, or a project marked by a regular file ".release".
bool is_release(const HostContext& context);

}  // namespace pokira
