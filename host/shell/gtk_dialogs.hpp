#pragma once

#include <string>

#include <gtk/gtk.h>

namespace pokira {

// A message box that does not hold up the caller; it closes itself when dismissed. Main thread.
void show_message(GtkWindow* parent, const std::string& text);

// A yes/no box opened on the main thread; the calling worker thread waits for the answer.
bool ask_yes_no(GtkWindow* parent, const std::string& text);

}  // namespace pokira
