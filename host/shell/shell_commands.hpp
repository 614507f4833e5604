#pragma once

#include "command_table.hpp"
#include "dialogs.hpp"
#include "shell_window.hpp"

namespace pokira {

// The shell's own operations on the bridge: the native message and yes/no boxes behind
// window.alert and window.confirm, and control of the main window (full screen, size, centring,
// resizable, close).
void add_shell_commands(CommandTable& table, ShellWindow& shell, Dialogs& dialogs);

}  // namespace pokira
