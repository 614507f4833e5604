#include "preview_access.hpp"

namespace pokira {

namespace {
// Addresses are kept until their window ends; past this many a stranger sweeping through addresses
// could otherwise make the table grow without end.
constexpr std::size_t kTrackedAddresses = 4096;
}  // namespace

bool PreviewAccess::held_off(const std::string& address, Clock::time_point now) {
  const auto found = guesses_.find(address);
  if (found == guesses_.end() || now >= found->second.held_until) return false;
  ++held_off_requests_;
  return true;
}

void PreviewAccess::note_wrong_token(const std::string& address, Clock::time_point now) {
  ++wrong_tokens_;
  if (guesses_.size() >= kTrackedAddresses) {
    std::erase_if(guesses_, [now](const auto& entry) {
      return now - entry.second.first >= kWindow && now >= entry.second.held_until;
    });
  }
  auto& guesses = guesses_[address];
  if (guesses.count == 0 || now - guesses.first >= kWindow) {
    guesses.count = 0;
    guesses.first = now;
  }
  if (++guesses.count >= kWrongGuessLimit) guesses.held_until = now + kWindow;
}

}  // namespace pokira
