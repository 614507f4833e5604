#pragma once

#include <functional>
#include <string>
#include <variant>

#include <webkit2/webkit2.h>

#include "result.hpp"

namespace pokira {

// Hands a web address to the user's browser; the failure carries the system's text.
using OpenInBrowser = std::function<Result<std::monostate>(const std::string& url)>;

// Keeps the view on the host's own pages (decide_navigation): a web address the user followed
// opens in the browser, anything else is refused and said on the standard error stream. The view
// never opens a second window. open_in_browser lives as long as the view.
void keep_to_own_pages(WebKitWebView* view, const OpenInBrowser& open_in_browser);

}  // namespace pokira
