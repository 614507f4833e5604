/*
 * Holds json_quote to both its exact output and its meaning: one parameterised test compares the
 * result with a literal written by hand, then has nlohmann::json parse it back to the text it came
 * from.
 */
#include "json_quote.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace pokira {
namespace {

struct QuoteCase {
  std::string text;
  // The whole expected JSON string, surrounding quotes included.
  std::string literal;
};

void PrintTo(const QuoteCase& quote_case, std::ostream* stream) { *stream << ::testing::PrintToString(quote_case.text); }

class JsonQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, WritesTheLiteralAndReadsBackAsTheText) {
  const auto literal = json_quote(GetParam().text);
  EXPECT_EQ(literal, GetParam().literal);
  EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonQuote,
                         ::testing::Values(QuoteCase{"", R"("")"},
                                           QuoteCase{"kiln/bg", R"("kiln/bg")"},
                                           QuoteCase{"say \"hi\"", R"("say \"hi\"")"},
                                           QuoteCase{"C:\\games", R"("C:\\games")"},
                                           QuoteCase{"a\nb\rc\td", R"("a\nb\rc\td")"},
                                           QuoteCase{std::string("\0\x01\x08\x0c\x1f", 5),
                                                     R"("\u0000\u0001\u0008\u000c\u001f")"},
                                           QuoteCase{"\x7f", "\"\x7f\""},
                                           QuoteCase{"/</script>", R"("/</script>")"},
                                           QuoteCase{"窯の火 \U0001F525", "\"窯の火 \U0001F525\""}));

}  // namespace
}  // namespace pokira
