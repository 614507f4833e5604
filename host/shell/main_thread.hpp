#pragma once

#include <functional>

namespace pokira {

// Runs work on the GTK main thread (at once when called there). GTK and WebKit may only be
// touched from that thread; worker threads hand their results back through this.
void run_on_main_thread(std::function<void()> work);

}  // namespace pokira
