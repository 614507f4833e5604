#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pokira {

// The text after the last dot of the file name; a name that only starts with a dot has none.
std::string extension_of(std::string_view path);

// A–Z become a–z; every other byte stays, so UTF-8 text is never changed elsewhere.
std::string ascii_lowercase(std::string_view text);

// Whether the file name's extension, ASCII case-insensitively, is one of the given lower-case ones.
bool has_extension_among(std::string_view path, std::initializer_list<std::string_view> lower_case_extensions);

}  // namespace pokira
