#pragma once

#include <webkit2/webkit2.h>

#include "shell_window.hpp"

namespace pokira {

// Lets WebKitWebDriver drive the main window: the session it starts gets our own web view
// instead of a new one, so tests see exactly what a user sees.
void allow_automation(WebKitWebContext* web_context, ShellWindow& shell);

}  // namespace pokira
