/*
 * Checks the repair of ill-formed UTF-8 and the trimming of white space. Each table case goes
 * through both to_valid_utf8 and is_valid_utf8, so the two have to agree on what is well formed.
 */
#include "utf8_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pokira {
namespace {

struct Utf8Case {
  std::string bytes;
  std::string text;
};

void PrintTo(const Utf8Case& utf8_case, std::ostream* stream) {
  *stream << ::testing::PrintToString(utf8_case.bytes);
}

class ToValidUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ToValidUtf8, ReplacesEachMaximalIllFormedSubsequenceOnce) {
  EXPECT_EQ(to_valid_utf8(GetParam().bytes), GetParam().text);
  // A case is valid exactly when its two strings are equal, so the table needs no flag; a U+FFFD
  // already in the input counts as valid.
  EXPECT_EQ(is_valid_utf8(GetParam().bytes), GetParam().bytes == GetParam().text);
}

// Literals such as "\xFF" "b" are split because a hexadecimal escape takes in every hexadecimal
// digit after it. F4 90 would lie above U+10FFFF, so its four bytes give four replacements.
INSTANTIATE_TEST_SUITE_P(Cases, ToValidUtf8,
                         ::testing::Values(Utf8Case{"plain", "plain"},
                                           Utf8Case{"\u3042\u00e9\U0001F600", "\u3042\u00e9\U0001F600"},
                                           Utf8Case{"\uFFFD", "\uFFFD"},
                                           Utf8Case{"a\xFF" "b", "a\uFFFD" "b"},
                                           // a truncated three-byte character: one replacement
                                           Utf8Case{"\xE3\x81" "a", "\uFFFD" "a"},
                                           Utf8Case{"\xE3\x81", "\uFFFD"},
                                           // overlong "/" and a surrogate: every byte is its own subpart
                                           Utf8Case{"\xC0\xAF", "\uFFFD\uFFFD"},
                                           Utf8Case{"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"\x80\x80", "\uFFFD\uFFFD"},
                                           Utf8Case{std::string("a\0b", 3), std::string("a\0b", 3)}));

TEST(TrimWhiteSpace, RemovesAsciiAndUnicodeSpacesAtBothEndsOnly) {
  EXPECT_EQ(trim_white_space(" \t/home/a b\r\n"), "/home/a b");
  // The ideographic space U+3000 goes at the front but stays between the two letters.
  EXPECT_EQ(trim_white_space("\u3000\u00A0\u2003\u3042\u3000\u3042\u2029"), "\u3042\u3000\u3042");
  EXPECT_EQ(trim_white_space(" \n "), "");
  // a byte-order mark is not white space
  EXPECT_EQ(trim_white_space("\uFEFF x"), "\uFEFF x");
}

}  // namespace
}  // namespace pokira
