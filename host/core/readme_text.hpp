#pragma once

#include <string>
#include <string_view>

namespace pokira {

// "説明書.txt" of an exported game whose executable is named name.
std::string readme_text(std::string_view name, bool release);

}  // namespace pokira
