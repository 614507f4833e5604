#pragma once

#include <optional>
#include <string>

namespace pokira {

// The variable's value, or nothing when it is unset.
std::optional<std::string> environment_value(const char* name);

}  // namespace pokira
