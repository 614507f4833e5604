#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "command_table.hpp"
#include "shell_window.hpp"

namespace pokira {

// What the bridge answers with: the command table, the window whose main frame may call it, and
// the run's key. Kept alive by the caller for as long as the content manager.
struct Bridge {
  const CommandTable& table;
  const ShellWindow& shell;
  std::string key;
};

// Connects the page's {cmd, args} messages to the command table. Every call is answered: its
// result, or a rejection with the command's or the bridge's text; a message from anything but the
// main frame of the host's own pages is refused. "Background" commands run on their own thread
// and are answered on the main thread when they end.
void install_bridge(WebKitUserContentManager* manager, const Bridge& bridge);

}  // namespace pokira
