#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace pokira {

// The one main window and its web view, filled in once the window exists. Commands registered
// before that (all of them are) reach the window through this.
struct ShellWindow {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  int last_width = 0;
  int last_height = 0;
};

}  // namespace pokira
