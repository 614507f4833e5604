#pragma once

#include <string>

#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

namespace pokira {

// Delivers a host event to the page's listeners (window.__pokira.listen). Main thread.
void emit_event(WebKitWebView* view, const std::string& event, const nlohmann::ordered_json& payload);

}  // namespace pokira
