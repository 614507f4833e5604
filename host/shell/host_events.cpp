/*
 * Turns an event and its payload into a script that calls the page's emit; without a view the
 * event is dropped.
 */
#include "host_events.hpp"

namespace pokira {

void emit_event(WebKitWebView* view, const std::string& event, const nlohmann::ordered_json& payload) {
  if (!view) return;
  const auto dump = [](const nlohmann::ordered_json& value) {
    // Invalid UTF-8 is replaced, because dump would otherwise throw on it.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  const std::string script =
      "window.__pokira && window.__pokira.emit(" + dump(event) + ", " + dump(payload) + ");";
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace pokira
