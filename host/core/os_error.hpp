#pragma once

#include <string>
#include <system_error>

#include "result.hpp"

namespace pokira {

// The author reads a Japanese sentence for what the operating system refused, with the system's own
// text kept after it in brackets for searching and for support:
// "ディスクの空きが足りません（No space left on device）".
std::string os_error_text(int number);
std::string os_error_text(const std::error_code& error);

inline Error os_failure(int number) { return Error{os_error_text(number)}; }

}  // namespace pokira
