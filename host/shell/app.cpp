#include "app.hpp"

#include <cstdlib>
#include <stdexcept>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "builtin_pages.hpp"
#include "command_table.hpp"
#include "gtk_ptr.hpp"
#include "host_commands.hpp"
#include "host_context.hpp"
#include "main_page.hpp"
#include "main_window.hpp"
#include "paths.hpp"
#include "shell_commands.hpp"
#include "web_root.hpp"
#include "window_title.hpp"
#include "wkg_automation.hpp"
#include "wkg_bridge.hpp"
#include "wkg_schemes.hpp"

namespace pokira {

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

void run_app(int& argc, char**& argv, const LaunchOptions& options) {
  if (!gtk_init_check(&argc, &argv)) {
    throw std::runtime_error(
        "ディスプレイに接続できません（DISPLAY / WAYLAND_DISPLAY）。画面のない環境では xvfb-run -a を前に付けて起動してください");
  }

  HostContext context(current_exe_folder(), options.first_arg);
  SchemeSources sources{&context, find_external_web_root(environment("POKIRA_WEBROOT"), context.exe_folder()),
                        builtin_page_table()};
  const std::string page = main_page();
  const std::string url = sources.web_root ? scheme_url("webui", page) : scheme_url("pokira", page);

  GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new());
  register_schemes(web_context.get(), sources);

  ShellWindow shell;
  CommandTable commands;
  add_host_commands(commands, context);
  add_shell_commands(commands, shell);
  GObjectPtr<WebKitUserContentManager> content_manager(webkit_user_content_manager_new());
  install_bridge(content_manager.get(), commands, options.automation);
  if (options.automation) allow_automation(web_context.get(), shell);

  create_main_window(shell, {window_title(context), url, web_context.get(), content_manager.get(), options.automation});
  gtk_main();
}

}  // namespace pokira
