/*
 * Turns GLib's success flag and error out-parameter into a Result, with a fixed text when GLib set
 * no error.
 */
#include "url_launcher.hpp"

#include <gio/gio.h>

#include "gtk_ptr.hpp"

namespace pokira {

Result<std::monostate> launch_default_handler(const std::string& url) {
  GError* raw_error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw_error)) return std::monostate{};
  const GErrorPtr error(raw_error);
  return Error{error ? error->message : "URL を開けません"};
}

}  // namespace pokira
