/*
 * Checks the three functions that guard the window: the parser that demands the run's key, the
 * generator of that key, and the decision about where the window may navigate. The parser cases
 * send one text each and expect either the message without its key or an exact refusal. The
 * navigation cases pair an address with a flag and an expected outcome.
 */
#include "bridge_message.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pokira {
namespace {

// It has the form the generator produces, 32 lowercase hex digits. The wrong key among the cases
// differs from it only in the last digit.
constexpr char key[] = "00112233445566778899aabbccddeeff";

struct MessageCase {
  std::string name;
  std::string text;
  std::string refusal;  // empty: accepted
};

// The suite has no name generator, so its tests are numbered; this text is what identifies a case
// in the output.
void PrintTo(const MessageCase& message_case, std::ostream* stream) { *stream << message_case.name; }

class BridgeMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(BridgeMessage, AcceptsOnlyTheRunsKey) {
  const auto parsed = parse_bridge_message(GetParam().text, key);
  if (GetParam().refusal.empty()) {
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // The parsed objects are compared, so the order of members does not matter, but a key left in
    // the result would fail.
    EXPECT_EQ(parsed.value(), nlohmann::json::parse(R"({"cmd":"is_release","args":{}})")) << "the key is not passed on";
  } else {
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), GetParam().refusal);
  }
}

// A message of the wrong shape gets the format error even if the key's text is in it, as in the
// array case. An object with an absent, different or non-text key gets the foreign page refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeMessage,
    ::testing::Values(
        MessageCase{"with_the_key", std::string(R"({"key":")") + key + R"(","cmd":"is_release","args":{}})", ""},
        MessageCase{"without_a_key", R"({"cmd":"is_release","args":{}})", kForeignPageText},
        MessageCase{"with_another_key", R"({"key":"00112233445566778899aabbccddeefe","cmd":"is_release"})", kForeignPageText},
        MessageCase{"key_not_text", R"({"key":1,"cmd":"is_release"})", kForeignPageText},
        MessageCase{"not_an_object", std::string(R"([")") + key + R"("])", "コマンドの形式が正しくありません"},
        MessageCase{"not_json", "{cmd:", "コマンドの形式が正しくありません"}));

TEST(BridgeMessage, RefusesEverythingWithoutAKey) {
  // Here the two empty strings are equal, so a bare comparison would let the message through. An
  // empty expected key has to refuse everything.
  EXPECT_EQ(parse_bridge_message(R"({"key":"","cmd":"is_release"})", "").error(), kForeignPageText);
}

TEST(BridgeKey, IsFreshHexEachTime) {
  const auto first = new_bridge_key();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, new_bridge_key());
}

TEST(DecideNavigation, KeepsTheWindowOnItsOwnPages) {
  struct Case {
    const char* uri;
    bool followed;
    Navigation expected;
  };
  // The outcome depends on scheme, host and flag together. An https address opens in the browser
  // when followed and is refused otherwise, while the window's own pages are allowed even when not
  // followed. The same scheme with another host is refused, and so is HTTPS in capitals, so the
  // match is case-sensitive.
  for (const auto& [uri, followed, expected] : {
           Case{"pokira://app/studio.html", false, Navigation::Allow},
           Case{"webui://app/index.html", false, Navigation::Allow},
           Case{"gamedata://app/project.json", true, Navigation::Refuse},
           Case{"pokira://other/index.html", true, Navigation::Refuse},
           Case{"https://example.com/", true, Navigation::OpenInBrowser},
           Case{"http://127.0.0.1:8000/", true, Navigation::OpenInBrowser},
           Case{"https://example.com/", false, Navigation::Refuse},
           Case{"HTTPS://example.com/", true, Navigation::Refuse},
           Case{"data:text/html,x", true, Navigation::Refuse},
           Case{"about:srcdoc", false, Navigation::Refuse},
           Case{"file:///etc/passwd", true, Navigation::Refuse},
       }) {
    EXPECT_EQ(decide_navigation(uri, followed), expected) << uri << (followed ? " followed" : "");
  }
}

}  // namespace
}  // namespace pokira
