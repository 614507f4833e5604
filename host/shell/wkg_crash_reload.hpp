#pragma once

#include <webkit2/webkit2.h>

#include "dialogs.hpp"

namespace pokira {

// When the view's web process ends (a crash, too much memory), the page would stay blank. The
// host reloads it once and says what happened; should the reloaded page's process end too, it says
// so and leaves the window as it is rather than reload in a loop. dialogs lives as long as the view.
void reload_after_crash(WebKitWebView* view, Dialogs& dialogs);

}  // namespace pokira
