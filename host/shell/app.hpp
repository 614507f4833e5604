#pragma once

#include "command_line.hpp"

namespace pokira {

// The start-up sequence and the event loop; returns when the main window has closed.
// Throws std::runtime_error when the shell cannot start.
void run_app(int& argc, char**& argv, const WindowLaunch& launch);

}  // namespace pokira
