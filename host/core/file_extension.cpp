/*
 * Picks out file name extensions and compares them byte by byte. The dot is dropped and only the
 * path's side is folded to lower case, so a list entry holding a capital letter can never match.
 */
#include "file_extension.hpp"

#include <algorithm>
#include <filesystem>

namespace pokira {

std::string extension_of(std::string_view path) {
  const auto extension = std::filesystem::path(path).extension().native();
  // "a.tar.gz" gives "gz"; "a." gives the same empty text as a name without a dot.
  return extension.empty() ? std::string() : extension.substr(1);
}

std::string ascii_lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  });
  return lower;
}

bool has_extension_among(std::string_view path, std::initializer_list<std::string_view> lower_case_extensions) {
  const auto extension = ascii_lowercase(extension_of(path));
  return std::find(lower_case_extensions.begin(), lower_case_extensions.end(), extension) !=
         lower_case_extensions.end();
}

}  // namespace pokira
