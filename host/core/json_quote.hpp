#pragma once

#include <string>
#include <string_view>

namespace pokira {

// A JSON string literal of the text: quote, backslash, line feed, carriage return and tab escaped
// by their short forms, other control characters as \u00xx, everything else (non-ASCII too) as it is.
std::string json_quote(std::string_view text);

}  // namespace pokira
