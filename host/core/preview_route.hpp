#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pokira {

// What one request to the phone preview server asks for. The server is read-only and answers only
// under its token, so anything it cannot place is refused before a file is looked at.
struct PreviewRoute {
  enum class Kind { Refused, Page, GameData, Events, Report };
  Kind kind = Kind::Refused;
  int status = 0;    // the refusal's HTTP status
  std::string path;  // for Page and GameData: the file below the page root or the project folder
};

// Longer request targets are refused (414): no file of a game needs one, and a server that keeps
// whatever it is sent is one a stranger can fill.
inline constexpr std::size_t kPreviewTargetLimit = 2048;

struct PreviewRequest {
  std::string_view method;
  std::string_view target;  // the request target as sent: path and query, never decoded
  std::string_view host;    // the Host header
};

// The server's addresses as "ip:port"; a Host header naming anything else is refused (421), which
// keeps absolute URLs naming another server and pages of other sites that resolve their name to
// this machine (DNS rebinding) out.
PreviewRoute route_preview_request(const PreviewRequest& request, std::string_view token,
                                   const std::vector<std::string>& own_hosts);

}  // namespace pokira
