/*
 * Sorts a request into a refusal or a kind of answer from its text alone, without touching a file.
 * Checks run from the cheapest to the token, and the path is decoded after the token has matched.
 * What follows the token then picks the kind, with any unknown name passed on as a page file.
 */
#include "preview_route.hpp"

#include <algorithm>
#include <cctype>

#include "paths.hpp"

namespace pokira {
namespace {

PreviewRoute refused(int status) { return {PreviewRoute::Kind::Refused, status, {}}; }

// Compares in time that does not depend on where the texts first differ, so the token cannot be
// guessed one character at a time by timing the answers.
bool same_token(std::string_view given, std::string_view token) {
  // The loop indexes both texts with one counter, so the sizes must agree. An empty token matches
  // nothing; otherwise "//" would open a server that has none.
  if (given.size() != token.size() || token.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  }
  return difference == 0;
}

bool lower_equal(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Escapes that would change how the path divides (separators) or end it early (NUL) in some reader.
bool has_dividing_escape(std::string_view raw) {
  // A cut-off escape such as "%2" at the end yields a shorter piece, which equals none of the
  // three.
  for (std::size_t at = raw.find('%'); at != std::string_view::npos; at = raw.find('%', at + 1)) {
    const auto escape = raw.substr(at, 3);
    if (lower_equal(escape, "%2f") || lower_equal(escape, "%5c") || escape == "%00") return true;
  }
  return false;
}

bool has_dot_segment(std::string_view path) {
  std::size_t start = 0;
  // The bound includes the size itself so that a last segment is seen: in "a/.." the second round
  // starts at 2 and finds "..".
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

PreviewRoute route_preview_request(const PreviewRequest& request, std::string_view token,
                                   const std::vector<std::string>& own_hosts) {
  if (request.method != "GET" && request.method != "HEAD") return refused(405);
  if (request.target.size() > kPreviewTargetLimit) return refused(414);
  if (std::find(own_hosts.begin(), own_hosts.end(), request.host) == own_hosts.end()) return refused(421);
  if (!request.target.starts_with('/')) return refused(400);

  const auto raw = request.target.substr(0, request.target.find_first_of("?#"));
  // This must look at the raw text: once decoded, "%2f" could not be told from a real slash.
  if (raw.find('\\') != std::string_view::npos || has_dividing_escape(raw)) return refused(400);

  // With token "abc", "/abc/gamedata/scenes/a.json?x=1" has lost its query by now; token_end is 3
  // and the rest becomes GameData "scenes/a.json".
  const auto after_slash = raw.substr(1);
  const auto token_end = after_slash.find('/');
  if (!same_token(after_slash.substr(0, token_end), token)) return refused(403);
  // "/<token>" alone: the page's relative addresses need the folder form.
  if (token_end == std::string_view::npos) return {PreviewRoute::Kind::Page, 0, "index.html"};

  const auto path = percent_decode(after_slash.substr(token_end + 1));
  // Checked after decoding, so that ".." written as "%2e%2e" is caught as well.
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos || has_dot_segment(path)) {
    return refused(400);
  }
  if (path.empty()) return {PreviewRoute::Kind::Page, 0, "index.html"};
  if (path == "events") return {PreviewRoute::Kind::Events, 0, {}};
  if (path == "report") return {PreviewRoute::Kind::Report, 0, {}};
  if (path.starts_with("gamedata/")) {
    auto data_path = path.substr(9);
    if (data_path.empty()) return refused(404);
    return {PreviewRoute::Kind::GameData, 0, std::move(data_path)};
  }
  // Whether such a page exists is left to whoever serves it.
  return {PreviewRoute::Kind::Page, 0, path};
}

}  // namespace pokira
