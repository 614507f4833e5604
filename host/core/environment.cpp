/*
 * Copies an environment variable into an owned string; a variable set to empty text still counts
 * as set.
 */
#include "environment.hpp"

#include <cstdlib>

namespace pokira {

std::optional<std::string> environment_value(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace pokira
