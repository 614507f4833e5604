#pragma once

#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "command_table.hpp"
#include "scripted_dialogs.hpp"

namespace pokira {

// Under automation no browser opens: the addresses the host would have opened are kept for the
// test to read.
class RecordedUrls {
 public:
  Result<std::monostate> open(const std::string& url);
  std::vector<std::string> take();

 private:
  std::mutex mutex_;
  std::vector<std::string> urls_;
};

// Registered only when the test turns automation on: automation_queue_answer {kind, value} gives
// the next dialog of that kind its answer ("folder" or "file" with a path, "" for cancelled;
// "yesno" with "yes" or "no"); automation_shown_messages and automation_opened_urls return, and
// forget, the messages shown and the addresses handed to the browser since the last call;
// automation_hold {ms} answers after that long on a worker, as a slow command or a dialog left open
// does.
void add_automation_commands(CommandTable& table, ScriptedDialogs& dialogs, RecordedUrls& urls);

}  // namespace pokira
