#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "shell_window.hpp"

namespace pokira {

struct MainWindowOptions {
  std::string title;
  std::string url;
  WebKitWebContext* web_context;
  WebKitUserContentManager* content_manager;
  bool automation;
  // The page's own title replaces `title` whenever it sets one.
  bool follow_page_title;
};

// Creates and shows the main window (label "studio", 1600 × 980, at least 1100 × 700 logical
// pixels) holding the one web view. Closing it ends the event loop. Resizes are sent to the page
// as the host event "window:resized" with the new inner size in logical pixels.
void create_main_window(ShellWindow& shell, const MainWindowOptions& options);

}  // namespace pokira
