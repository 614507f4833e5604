/*
 * Gives a test the commands with which it answers dialogs and reads back what the host has shown
 * or would have opened. The handlers capture the dialogs and the recorded addresses by reference,
 * so both must outlive the command table.
 */
#include "automation_commands.hpp"

#include <chrono>
#include <thread>
#include <utility>

namespace pokira {

Result<std::monostate> RecordedUrls::open(const std::string& url) {
  // take() locks the same mutex, so an address recorded from another thread is neither lost nor
  // returned twice.
  const std::lock_guard lock(mutex_);
  urls_.push_back(url);
  return std::monostate{};
}

std::vector<std::string> RecordedUrls::take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(urls_, {});
}

void add_automation_commands(CommandTable& table, ScriptedDialogs& dialogs, RecordedUrls& urls) {
  table.add({"automation_queue_answer", {{"kind", ArgType::Text}, {"value", ArgType::Text}}, RunMode::AtOnce,
             [&dialogs](const nlohmann::json& args) -> CommandResult {
               // An answer the queue refuses fails the command with the queue's error text; an
               // accepted one returns null.
               const auto queued =
                   dialogs.queue_answer(args["kind"].get<std::string>(), args["value"].get<std::string>());
               if (!queued) return Error{queued.error()};
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"automation_shown_messages", {}, RunMode::AtOnce,
             [&dialogs](const nlohmann::json&) -> CommandResult { return nlohmann::ordered_json(dialogs.take_messages()); }});
  table.add({"automation_hold", {{"ms", ArgType::UnsignedInteger}}, RunMode::Background,
             [](const nlohmann::json& args) -> CommandResult {
               // The command runs in the background, so this sleep does not hold up the main
               // thread.
               std::this_thread::sleep_for(std::chrono::milliseconds(args["ms"].get<std::uint64_t>()));
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"automation_opened_urls", {}, RunMode::AtOnce,
             [&urls](const nlohmann::json&) -> CommandResult { return nlohmann::ordered_json(urls.take()); }});
}

}  // namespace pokira
