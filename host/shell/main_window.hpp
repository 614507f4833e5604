#pragma once

#include <filesystem>
#include <optional>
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
  // The file the window's size is read from at start and written to as it closes, if any.
  std::optional<std::filesystem::path> size_file;
};

// Creates and shows the main window (label "studio", the remembered size or 1600 × 980, at least
// 1100 × 700 logical pixels, all within the monitor's work area) holding the one web view. Closing it ends the event loop. Resizes are sent to the page
// as the host event "window:resized" with the new inner size in logical pixels.
void create_main_window(ShellWindow& shell, const MainWindowOptions& options);

}  // namespace pokira
