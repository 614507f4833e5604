#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.hpp"

namespace pokira {

// The bridge answers only the main frame of the host's own pages. WebKit tells the handler nothing
// about the frame a message came from, so two checks stand in for that on the host side: the main
// frame must show one of the page origins, and the message must carry the key that the host puts
// into the script it injects into the main frame alone. A frame of another origin (an http page, a
// data: or srcdoc frame) reaches the message handler, but never that key.
inline constexpr char kForeignPageText[] = "このページからはホストの機能を使えません";

// pokira://app/… (the built-in pages) or webui://app/… (the external web root).
bool is_own_page_uri(std::string_view uri);

// A fresh key for the bridge of one run: 32 hexadecimal digits from the system's random source.
std::string new_bridge_key();

// The {key, cmd, args} text a page posts, as the message the command table checks ({cmd, args});
// a text that is not such an object, or carries another key, is refused with kForeignPageText or
// the bridge's message for a malformed call.
Result<nlohmann::json> parse_bridge_message(std::string_view text, std::string_view key);

enum class Navigation { Allow, OpenInBrowser, Refuse };

// What the main window does with a navigation of its main frame to uri: its own pages load; a web
// address the user followed (a link, a new window) opens in the user's browser under the same check
// as open_url; anything else stays refused.
Navigation decide_navigation(std::string_view uri, bool followed_by_user);

}  // namespace pokira
