#pragma once

#include <webkit2/webkit2.h>

#include "command_table.hpp"

namespace pokira {

// Connects the page's {cmd, args} messages to the command table. Every call is answered: its
// result, or a rejection with the command's or the bridge's text. "Background" commands run on
// their own thread and are answered on the main thread when they end.
void install_bridge(WebKitUserContentManager* manager, const CommandTable& table);

}  // namespace pokira
