/*
 * Joins a list of strings into one text.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pokira {

inline std::string join_texts(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const auto& text : texts) {
    // Compared by address, so a repeated text still gets its separator.
    if (&text != &texts.front()) joined += separator;
    joined += text;
  }
  return joined;
}

}  // namespace pokira
