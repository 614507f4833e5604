/*
 * Builds a JSON string literal in one pass over the bytes, escaping only what JSON requires.
 */
#include "json_quote.hpp"

namespace pokira {

std::string json_quote(std::string_view text) {
  static constexpr char hex_digits[] = "0123456789abcdef";
  std::string quoted;
  // Room for the text and its two quotes; escapes may still make it grow.
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  for (const char character : text) {
    switch (character) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // escaped as control characters.
        if (static_cast<unsigned char>(character) < 0x20) {
          const auto code = static_cast<unsigned char>(character);
          quoted += "\\u00";
          quoted.push_back(hex_digits[code >> 4]);
          quoted.push_back(hex_digits[code & 0x0F]);
        } else {
          quoted.push_back(character);
        }
    }
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace pokira
