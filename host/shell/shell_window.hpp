#pragma once

#include <filesystem>
#include <optional>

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
  // Where the studio keeps its window's size between runs; a game sizes its own window.
  std::optional<std::filesystem::path> size_file;
  // A close request waits for the page's answer (it may hold unsaved edits); once the page has let
  // the window go, it closes. A page too busy to answer in time keeps the window open with a note,
  // and a second request closes it once the page has written its journal of unsaved edits.
  bool close_approved = false;
  bool close_asked = false;
  bool close_waiting = false;
  guint close_timeout = 0;
  GtkWidget* close_note = nullptr;
};

}  // namespace pokira
