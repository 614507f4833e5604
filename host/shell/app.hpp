#pragma once

#include <optional>
#include <string>

namespace pokira {

struct LaunchOptions {
  std::optional<std::string> first_arg;
  bool automation = false;
};

// The start-up sequence and the event loop; returns when the main window has closed.
// Throws std::runtime_error when the shell cannot start.
void run_app(int& argc, char**& argv, const LaunchOptions& options);

}  // namespace pokira
