#include "wkg_bridge.hpp"

#include <exception>
#include <string>
#include <thread>

#include "bridge_script.hpp"
#include "gtk_ptr.hpp"
#include "main_thread.hpp"

namespace pokira {

namespace {

std::string envelope(const CommandResult& result) {
  nlohmann::ordered_json reply;
  if (result.ok()) {
    reply = {{"ok", true}, {"value", result.value()}};
  } else {
    reply = {{"ok", false}, {"error", result.error()}};
  }
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void answer(JSCContext* js, WebKitScriptMessageReply* reply, const CommandResult& result) {
  GObjectPtr<JSCValue> value(jsc_value_new_string(js, envelope(result).c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
}

CommandResult run_guarded(const Command& command, const nlohmann::json& args) {
  try {
    return command.run(args);
  } catch (const std::exception& error) {
    return Error{error.what()};
  }
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  const auto* table = static_cast<const CommandTable*>(data);
  JSCContext* js = jsc_value_get_context(value);
  GCharPtr text(jsc_value_to_json(value, 0));
  const nlohmann::json message = nlohmann::json::parse(text ? text.get() : "null", nullptr, false);
  const Result<const Command*> checked = table->check(message);
  if (!checked) {
    answer(js, reply, Error{checked.error()});
    return TRUE;
  }
  const Command& command = *checked.value();
  const nlohmann::json args = message.contains("args") ? message["args"] : nlohmann::json::object();
  if (command.mode == RunMode::AtOnce) {
    answer(js, reply, run_guarded(command, args));
    return TRUE;
  }
  g_object_ref(js);
  webkit_script_message_reply_ref(reply);
  std::thread([&command, args, js, reply] {
    CommandResult result = run_guarded(command, args);
    run_on_main_thread([js, reply, result = std::move(result)] {
      answer(js, reply, result);
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
  }).detach();
  return TRUE;
}

}  // namespace

void install_bridge(WebKitUserContentManager* manager, const CommandTable& table) {
  WebKitUserScript* user_script = webkit_user_script_new(
      kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
      nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);
  g_signal_connect(manager, "script-message-with-reply-received::pokira", G_CALLBACK(on_message),
                   const_cast<CommandTable*>(&table));
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "pokira", nullptr);
}

}  // namespace pokira
