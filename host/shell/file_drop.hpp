#pragma once

#include <webkit2/webkit2.h>

#include "dropped_files.hpp"

namespace pokira {

// Keeps the local paths of files dropped on the view from a file manager. WebKit goes on to hand the
// drop to the page as a DOM drop event (files without paths), and the page then asks for them.
void watch_file_drops(WebKitWebView* view, DroppedFiles& dropped);

}  // namespace pokira
