#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace pokira {

// Keeps count of requests with a wrong token, per address. An address that guesses wrong too often
// is answered 429 for a while without its guesses being looked at, so a token cannot be found by
// trying; the counts are what the studio's box shows.
class PreviewAccess {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int kWrongGuessLimit = 10;
  static constexpr std::chrono::seconds kWindow{60};

  // True while the address is held off.
  bool held_off(const std::string& address, Clock::time_point now);
  void note_wrong_token(const std::string& address, Clock::time_point now);

  std::uint64_t wrong_tokens() const { return wrong_tokens_; }
  std::uint64_t held_off_requests() const { return held_off_requests_; }

 private:
  struct Guesses {
    int count = 0;
    Clock::time_point first;
    Clock::time_point held_until;
  };
  std::map<std::string, Guesses> guesses_;
  std::uint64_t wrong_tokens_ = 0;
  std::uint64_t held_off_requests_ = 0;
};

}  // namespace pokira
