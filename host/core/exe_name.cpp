/*
 * Turns a game title into a file name by repairing its UTF-8, replacing refused characters in one
 * pass over the bytes, and trimming the ends.
 */
#include "exe_name.hpp"

#include "utf8_text.hpp"

namespace pokira {
namespace {

constexpr std::string_view refused_characters = "\\/:*?\"<>|";

// The C1 control characters U+0080–U+009F are the two-byte UTF-8 sequences C2 80 to C2 9F.
bool is_c1_control(std::string_view text, std::size_t index) {
  return index + 1 < text.size() && static_cast<unsigned char>(text[index]) == 0xC2 &&
         static_cast<unsigned char>(text[index + 1]) >= 0x80 && static_cast<unsigned char>(text[index + 1]) <= 0x9F;
}

std::string_view trim_dots(std::string_view text) {
  const auto first = text.find_first_not_of('.');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of('.') - first + 1);
}

}  // namespace

std::string sanitize_exe_name(std::string_view title) {
  // The scan relies on valid UTF-8, where the byte C2 can only start a two-byte character.
  const std::string text = to_valid_utf8(title);
  std::string replaced;
  replaced.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x20 || byte == 0x7F || refused_characters.find(text[index]) != std::string_view::npos) {
      replaced.push_back('_');
    } else if (is_c1_control(text, index)) {
      replaced.push_back('_');
      // Steps over the second byte, so one control character gives one underscore.
      ++index;
    } else {
      replaced.push_back(text[index]);
    }
  }
  // White space goes first, since it can hide the outer dots: " ..Quiz?.. " becomes "..Quiz_.."
  // and then "Quiz_".
  const auto trimmed = trim_dots(trim_white_space(replaced));
  return trimmed.empty() ? std::string("MyGame") : std::string(trimmed);
}

}  // namespace pokira
