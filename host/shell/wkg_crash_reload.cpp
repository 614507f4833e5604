/*
 * Handles the end of a view's web process with a small state object tied to the signal connection.
 * The first end reloads the page and shows the reason; a later one only shows the reason and asks
 * for a restart.
 */
#include "wkg_crash_reload.hpp"

#include <string>

#include "glib_guard.hpp"

namespace pokira {

namespace {

struct CrashReload {
  Dialogs& dialogs;
  // Set at the first end and not cleared after a good reload, so the limit is one reload per
  // connection, however far apart the two ends are.
  bool reloaded = false;
};

std::string reason_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "表示の処理が異常終了しました。";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "表示の処理がメモリを使いすぎたため止められました。";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "表示の処理が止められました。";
  }
  // Reached for a reason the switch doesn't list.
  return "表示の処理が止まりました。";
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  without_exceptions("表示の処理の終了", [&] {
    auto& state = *static_cast<CrashReload*>(data);
    if (state.reloaded) {
      state.dialogs.show_message(reason_text(reason) +
                                 "\n読み込み直した後にもう一度止まったので、これ以上は読み込み直しません。Pokira Studio を起動し直してください。");
      return;
    }
    state.reloaded = true;
    webkit_web_view_reload(view);
    state.dialogs.show_message(reason_text(reason) + "\nページを読み込み直しました。");
  });
}

}  // namespace

void reload_after_crash(WebKitWebView* view, Dialogs& dialogs) {
  // The connection owns the state: GLib calls the deleter when the handler is disconnected or the
  // view is finalized.
  g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(on_terminated), new CrashReload{dialogs},
                        [](gpointer data, GClosure*) { delete static_cast<CrashReload*>(data); }, GConnectFlags(0));
}

}  // namespace pokira
