/*
 * Checks, repairs and trims UTF-8 text. Checking and repair share one step that measures the
 * character, or the ill-formed prefix, at the front of the remaining bytes; the caller cuts off
 * that length and repeats until nothing is left. Trimming compares whole encoded characters
 * instead, so it counts on valid text.
 */
#include "utf8_text.hpp"

#include <array>
#include <cstddef>

namespace pokira {
namespace {

// length is at least 1 even for bad input, so a loop that cuts it off keeps advancing.
struct Utf8Sequence {
  std::size_t length;  // of the well-formed character, or of the maximal ill-formed prefix
  bool valid;
};

bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Well-formed sequences as the Unicode standard tables them; the narrowed second-byte ranges
// exclude overlong forms, surrogates and code points above U+10FFFF.
Utf8Sequence next_sequence(std::string_view bytes) {
  // The first byte is read unchecked: callers must pass a non-empty view.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t continuations = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead <= 0x7F) {
    return {1, true};
  } else if (in_range(lead, 0xC2, 0xDF)) {
    continuations = 1;
  } else if (in_range(lead, 0xE0, 0xEF)) {
    continuations = 2;
    // For E0 80 80 the second byte lies below A0, so the result is an ill-formed prefix of length
    // 1.
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (in_range(lead, 0xF0, 0xF4)) {
    continuations = 3;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t index = 1; index <= continuations; ++index) {
    // Text cut short: E3 81 with nothing after it gives length 2, so both bytes cost one
    // replacement.
    if (index >= bytes.size()) return {index, false};
    const auto byte = static_cast<unsigned char>(bytes[index]);
    const bool fits = index == 1 ? in_range(byte, second_low, second_high) : in_range(byte, 0x80, 0xBF);
    // The byte that does not fit is left out of the length and examined again as a lead: in E3 41
    // the letter A survives.
    if (!fits) return {index, false};
  }
  return {continuations + 1, true};
}

// The characters with the Unicode White_Space property.
constexpr std::array<std::string_view, 25> white_space_characters = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",       "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// Takes off at most one character and tells whether it did, so the caller repeats it until it
// returns false.
bool strip_leading_white_space(std::string_view& text) {
  for (const auto character : white_space_characters) {
    if (text.starts_with(character)) {
      text.remove_prefix(character.size());
      return true;
    }
  }
  return false;
}

bool strip_trailing_white_space(std::string_view& text) {
  for (const auto character : white_space_characters) {
    if (text.ends_with(character)) {
      text.remove_suffix(character.size());
      return true;
    }
  }
  return false;
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  // A starting size only: a lone bad byte grows to the three bytes of U+FFFD.
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto sequence = next_sequence(bytes);
    if (sequence.valid) {
      text.append(bytes.substr(0, sequence.length));
    } else {
      text.append("\uFFFD");
    }
    bytes.remove_prefix(sequence.length);
  }
  return text;
}

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto sequence = next_sequence(bytes);
    if (!sequence.valid) return false;
    bytes.remove_prefix(sequence.length);
  }
  return true;
}

std::string_view trim_white_space(std::string_view text) {
  while (strip_leading_white_space(text)) {
  }
  while (strip_trailing_white_space(text)) {
  }
  return text;
}

}  // namespace pokira
