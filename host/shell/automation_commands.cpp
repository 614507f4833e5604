#include "automation_commands.hpp"

namespace pokira {

void add_automation_commands(CommandTable& table, ScriptedDialogs& dialogs) {
  table.add({"automation_queue_answer", {{"kind", ArgType::Text}, {"value", ArgType::Text}}, RunMode::AtOnce,
             [&dialogs](const nlohmann::json& args) -> CommandResult {
               const auto queued =
                   dialogs.queue_answer(args["kind"].get<std::string>(), args["value"].get<std::string>());
               if (!queued) return Error{queued.error()};
               return nlohmann::ordered_json(nullptr);
             }});
}

}  // namespace pokira
