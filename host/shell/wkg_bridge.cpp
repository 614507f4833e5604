#include "wkg_bridge.hpp"

#include <exception>
#include <string>
#include <thread>

#include "bridge_message.hpp"
#include "bridge_script.hpp"
#include "glib_guard.hpp"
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

// Replies are built in one JavaScript context of the host's own, made on the main thread and kept for
// the life of the process. The context a message arrives in belongs to WebKit, which drops it after a
// quiet spell; a reply held for it across a slow command (a folder dialog left open) made the host the
// last owner, and its virtual machine was then torn down beside WebKit's next one, freeing strings that
// WebKit still held: the heap corruption that ended the process after a new project.
JSCContext* reply_context() {
  static JSCContext* const context = jsc_context_new();
  return context;
}

void answer(WebKitScriptMessageReply* reply, const CommandResult& result) {
  GObjectPtr<JSCValue> value(jsc_value_new_string(reply_context(), envelope(result).c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
}

CommandResult run_guarded(const Command& command, const nlohmann::json& args) {
  try {
    return command.run(args);
  } catch (const std::exception& error) {
    return Error{error.what()};
  }
}

// The command a message asks for, or the text it is refused with.
Result<nlohmann::json> checked_message(const Bridge& bridge, JSCValue* value) {
  const char* page = bridge.shell.view ? webkit_web_view_get_uri(bridge.shell.view) : nullptr;
  if (!page || !is_own_page_uri(page)) return Error{kForeignPageText};
  if (!jsc_value_is_string(value)) return Error{kForeignPageText};
  GCharPtr text(jsc_value_to_string(value));
  return parse_bridge_message(text ? text.get() : "", bridge.key);
}

void handle(const Bridge& bridge, JSCValue* value, WebKitScriptMessageReply* reply) {
  const auto message = checked_message(bridge, value);
  if (!message) {
    answer(reply, Error{message.error()});
    return;
  }
  const Result<const Command*> checked = bridge.table.check(message.value());
  if (!checked) {
    answer(reply, Error{checked.error()});
    return;
  }
  const Command& command = *checked.value();
  const auto& body = message.value();
  const nlohmann::json args = body.contains("args") ? body["args"] : nlohmann::json::object();
  if (command.mode == RunMode::AtOnce) {
    answer(reply, run_guarded(command, args));
    return;
  }
  webkit_script_message_reply_ref(reply);
  std::thread([&command, args, reply] {
    CommandResult result = run_guarded(command, args);
    run_on_main_thread([reply, result = std::move(result)] {
      answer(reply, result);
      webkit_script_message_reply_unref(reply);
    });
  }).detach();
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  std::string failure;
  try {
    handle(*static_cast<const Bridge*>(data), value, reply);
    return TRUE;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "不明な例外";
  }
  // The call is still answered, so that the page's promise settles.
  without_exceptions("ブリッジの呼び出し", [&] {
    answer(reply, Error{"ホストの内部エラー: " + failure});
  });
  return TRUE;
}

}  // namespace

void install_bridge(WebKitUserContentManager* manager, const Bridge& bridge) {
  const auto script = bridge_script_with_key(bridge.key);
  WebKitUserScript* user_script = webkit_user_script_new(
      script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
      nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);
  g_signal_connect(manager, "script-message-with-reply-received::pokira", G_CALLBACK(on_message),
                   const_cast<Bridge*>(&bridge));
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "pokira", nullptr);
}

}  // namespace pokira
