#pragma once

#include "command_table.hpp"
#include "host_context.hpp"

namespace pokira {

// Registers every native command of the host. Commands that are not available in this build yet
// are registered with their arguments and reject every call with a clear text.
void add_host_commands(CommandTable& table, HostContext& context);

}  // namespace pokira
