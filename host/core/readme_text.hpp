#pragma once

#include <string>
#include <string_view>

namespace pokira {

// "説明書.txt" of an exported game whose executable is named name.
std::string readme_text(std::string_view name, bool release);

// "説明書.txt" of a web game named name: how to serve it, and that its data is readable by anyone.
std::string web_readme_text(std::string_view name);

}  // namespace pokira
