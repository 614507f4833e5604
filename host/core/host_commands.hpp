#pragma once

#include "command_table.hpp"
#include "host_context.hpp"
#include "host_platform.hpp"

namespace pokira {

// Registers every native command of the host: project folder and file commands, the asset scan
// and the export.
void add_host_commands(CommandTable& table, HostContext& context, HostPlatform& platform);

}  // namespace pokira
