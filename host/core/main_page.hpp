#pragma once

#include <string>

namespace pokira {

// The page the main window opens, in both roles of the executable (author's host and exported
// game): the player page.
std::string main_page();

}  // namespace pokira
