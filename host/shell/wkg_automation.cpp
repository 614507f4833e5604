/*
 * Switches on automation for a web context and answers its two signals in turn. When a session
 * starts, it is given the application's name and version, and a second handler is connected to
 * that session to supply the view it will drive.
 */
#include "wkg_automation.hpp"

namespace pokira {

void allow_automation(WebKitWebContext* web_context, ShellWindow& shell) {
  webkit_web_context_set_automation_allowed(web_context, TRUE);
  g_signal_connect(web_context, "automation-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                     WebKitApplicationInfo* info = webkit_application_info_new();
                     webkit_application_info_set_name(info, "pokira-player");
                     webkit_application_info_set_version(info, 0, 1, 0);
                     webkit_automation_session_set_application_info(session, info);
                     webkit_application_info_unref(info);
                     // The same shell pointer is passed on as this handler's data, so the shell
                     // must outlive the sessions. Its view is read when the signal fires, not when
                     // it is connected.
                     g_signal_connect(session, "create-web-view",
                                      G_CALLBACK(+[](WebKitAutomationSession*, gpointer view_owner) -> WebKitWebView* {
                                        return static_cast<ShellWindow*>(view_owner)->view;
                                      }),
                                      data);
                   }),
                   &shell);
}

}  // namespace pokira
