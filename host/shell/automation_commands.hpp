#pragma once

#include "command_table.hpp"
#include "scripted_dialogs.hpp"

namespace pokira {

// Registered only when the test turns automation on: automation_queue_answer {kind, value} gives
// the next dialog of that kind its answer ("folder" or "file" with a path, "" for cancelled;
// "yesno" with "yes" or "no").
void add_automation_commands(CommandTable& table, ScriptedDialogs& dialogs);

}  // namespace pokira
