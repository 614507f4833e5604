/*
 * Makes the key for bridge messages, checks and strips it from each message, and decides where a
 * navigation may go. The key given to parse_bridge_message has to be the one new_bridge_key made
 * for this run.
 */
#include "bridge_message.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>

#include "project_commands.hpp"

namespace pokira {

bool is_own_page_uri(std::string_view uri) { return uri.starts_with("pokira://app/") || uri.starts_with("webui://app/"); }

std::string new_bridge_key() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto count = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (count < 0) {
      if (errno == EINTR) continue;
      // Without randomness no page could be told apart; a bridge that answers nobody is the safe side.
      return {};
    }
    // getrandom may deliver fewer bytes than asked for, so the loop goes on from where it stopped.
    filled += static_cast<std::size_t>(count);
  }
  constexpr char digits[] = "0123456789abcdef";
  std::string key;
  for (const auto byte : bytes) {
    key.push_back(digits[byte >> 4]);
    key.push_back(digits[byte & 0x0F]);
  }
  return key;
}

Result<nlohmann::json> parse_bridge_message(std::string_view text, std::string_view key) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test.
  auto message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return Error{"コマンドの形式が正しくありません"};
  const auto found = message.find("key");
  // The empty key is refused first; otherwise a message with an empty "key" would match after
  // new_bridge_key failed.
  if (key.empty() || found == message.end() || !found->is_string() || found->get_ref<const std::string&>() != key) {
    return Error{kForeignPageText};
  }
  message.erase(found);
  return message;
}

Navigation decide_navigation(std::string_view uri, bool followed_by_user) {
  if (is_own_page_uri(uri)) return Navigation::Allow;
  if (followed_by_user && is_web_url(uri)) return Navigation::OpenInBrowser;
  return Navigation::Refuse;
}

}  // namespace pokira
