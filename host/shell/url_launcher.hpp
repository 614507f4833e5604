#pragma once

#include <string>
#include <variant>

#include "result.hpp"

namespace pokira {

// Opens the address with the desktop's default handler (a browser for web pages) without waiting
// for it. Main thread.
Result<std::monostate> launch_default_handler(const std::string& url);

}  // namespace pokira
