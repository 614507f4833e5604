/*
 * Answers WebKit's decide-policy signal for a view. Page responses are left to WebKit, while
 * navigations and new-window requests go through decide, which asks decide_navigation for a
 * verdict from the address and whether the user caused the move. The verdict ends in the view
 * loading the address, the browser opening it, or a line on the error stream.
 */
#include "wkg_navigation.hpp"

#include <iostream>

#include "bridge_message.hpp"
#include "glib_guard.hpp"

namespace pokira {

namespace {

// A script's navigation during a click counts too, as WebKit marks it as a user gesture though its
// type isn't a link click.
bool followed_by_user(WebKitNavigationAction* action) {
  return webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
         webkit_navigation_action_is_user_gesture(action);
}

// Only Allow in the same window loads. An allowed address that asks for a new window is ignored
// and falls to the last branch, so it is logged and not sent to the browser.
void decide(WebKitPolicyDecision* decision, WebKitNavigationAction* action, const OpenInBrowser& open_in_browser,
            bool new_window) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string target = uri ? uri : "";
  const auto navigation = decide_navigation(target, followed_by_user(action));
  if (navigation == Navigation::Allow && !new_window) {
    webkit_policy_decision_use(decision);
    return;
  }
  webkit_policy_decision_ignore(decision);
  if (navigation == Navigation::OpenInBrowser) {
    if (const auto opened = open_in_browser(target); !opened) {
      std::cerr << "ブラウザで開けません: " << target << ": " << opened.error() << std::endl;
    }
  } else {
    std::cerr << "このウィンドウでは開きません: " << target << std::endl;
  }
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  // FALSE lets WebKit's default handling decide. The cast below needs this early return, since a
  // response decision isn't a navigation decision.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  without_exceptions("ページの移動", [&] {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    decide(decision, webkit_navigation_policy_decision_get_navigation_action(navigation),
           *static_cast<const OpenInBrowser*>(data), type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
  });
  return TRUE;
}

}  // namespace

void keep_to_own_pages(WebKitWebView* view, const OpenInBrowser& open_in_browser) {
  // Only the pointer is stored, and the function is called through it at each decision, so a
  // temporary must not be passed.
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), const_cast<OpenInBrowser*>(&open_in_browser));
}

}  // namespace pokira
