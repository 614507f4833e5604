#pragma once

#include <string>
#include <string_view>

namespace pokira {

// The bytes as UTF-8: each maximal ill-formed subsequence becomes one U+FFFD, so a truncated
// character costs one replacement rather than one per byte.
std::string to_valid_utf8(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// Removes Unicode white space (not only ASCII) from both ends of valid UTF-8 text.
std::string_view trim_white_space(std::string_view text);

}  // namespace pokira
