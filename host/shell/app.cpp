/*
 * Assembles the shell and runs it until the GTK loop ends. A page's request comes in through the
 * bridge, which holds the command table; the commands work on the host context, the dialogs and
 * the platform callbacks, and events go back to the page through emit_event. These objects are
 * locals of one function that refer to each other, so each is declared before its users and lives
 * until gtk_main returns. Commands and bridge are in place before the window is created, because
 * creating it loads the page.
 */
#include "app.hpp"

#include <iostream>
#include <stdexcept>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "automation_commands.hpp"
#include "bridge_message.hpp"
#include "appended_pages.hpp"
#include "builtin_pages.hpp"
#include "command_table.hpp"
#include "environment.hpp"
#include "file_drop.hpp"
#include "gtk_dialogs.hpp"
#include "gtk_ptr.hpp"
#include "host_commands.hpp"
#include "host_context.hpp"
#include "host_events.hpp"
#include "host_platform.hpp"
#include "main_page.hpp"
#include "main_thread.hpp"
#include "main_window.hpp"
#include "page_source.hpp"
#include "paths.hpp"
#include "pixbuf_png.hpp"
#include "project_watch.hpp"
#include "preview_commands.hpp"
#include "scripted_dialogs.hpp"
#include "shell_commands.hpp"
#include "url_launcher.hpp"
#include "web_root.hpp"
#include "window_title.hpp"
#include "wkg_automation.hpp"
#include "wkg_bridge.hpp"
#include "wkg_crash_reload.hpp"
#include "wkg_navigation.hpp"
#include "wkg_schemes.hpp"

namespace pokira {

void run_app(int& argc, char**& argv, const WindowLaunch& launch) {
  // Unlike gtk_init, this returns FALSE without a display instead of ending the process, so the
  // error can travel to main and be printed there.
  if (!gtk_init_check(&argc, &argv)) {
    throw std::runtime_error(
        "ディスプレイに接続できません（DISPLAY / WAYLAND_DISPLAY）。画面のない環境では xvfb-run -a を前に付けて起動してください");
  }

  HostContext context(current_exe_folder(), launch.first_arg, is_exported_game(current_exe_path()));
  SchemeSources sources{&context, find_external_web_root(environment_value("POKIRA_WEBROOT"), context.exe_folder()),
                        own_page_table(builtin_page_table())};
  const std::string page = main_page(current_exe_path());
  // An external web root, when one is found, has the page loaded through the webui scheme instead
  // of pokira.
  const std::string url = sources.web_root ? scheme_url("webui", page) : scheme_url("pokira", page);

  GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new());
  // The pages run in a web process confined by bubblewrap. They need no folder of their own: every
  // page, game file and font comes through the host's schemes, answered in this process.
  webkit_web_context_set_sandbox_enabled(web_context.get(), TRUE);
  register_schemes(web_context.get(), sources);

  ShellWindow shell;
  GtkDialogs gtk_dialogs(shell);
  // Under automation no dialog window opens: the test queues every answer.
  ScriptedDialogs scripted_dialogs(std::cerr);
  Dialogs& dialogs = launch.automation ? static_cast<Dialogs&>(scripted_dialogs) : gtk_dialogs;
  RecordedUrls recorded_urls;
  const OpenInBrowser open_in_browser =
      launch.automation ? OpenInBrowser([&recorded_urls](const std::string& address) { return recorded_urls.open(address); })
                        : OpenInBrowser(launch_default_handler);
  DroppedFiles dropped;
  HostPlatform platform{
      dialogs,
      [&shell](const std::string& event, const nlohmann::ordered_json& payload) {
        // The event and payload are copied because this work may run after the caller has
        // returned. shell.view is read only once the work runs, since the window may have closed
        // by then; emit_event drops the event when it is null.
        run_on_main_thread([&shell, event, payload] { emit_event(shell.view, event, payload); });
      },
      open_in_browser,
      main_window_pages(sources.web_root, sources.pages),
      pixbuf_png,
      [&dropped] { return dropped.take(); },
  };

  ProjectWatch project_watch(platform.own_writes, [&shell](const nlohmann::ordered_json& batch) {
    emit_event(shell.view, "project:files-changed", batch);
  });
  // ProjectWatch is built from platform.own_writes, so this callback can be filled in only after
  // both exist.
  platform.watch_project = [&project_watch](const std::filesystem::path& folder) {
    run_on_main_thread([&project_watch, folder] { project_watch.watch(folder); });
  };

  CommandTable commands;
  add_host_commands(commands, context, platform);
  add_shell_commands(commands, shell, dialogs);
  PreviewServer phone_preview;
  add_preview_commands(commands, phone_preview, context, platform.pages);
  if (launch.automation) add_automation_commands(commands, scripted_dialogs, recorded_urls);
  GObjectPtr<WebKitUserContentManager> content_manager(webkit_user_content_manager_new());
  const Bridge bridge{commands, shell, new_bridge_key()};
  // The content manager must carry the bridge before the view is created with it, so that the
  // first page already finds window.__pokira.
  install_bridge(content_manager.get(), bridge);
  if (launch.automation) allow_automation(web_context.get(), shell);

  // Only the studio page has its window size read at opening and written at closing; another page
  // starts from the default size.
  const bool studio = page == "studio.html";
  create_main_window(shell, {window_title(context), url, web_context.get(), content_manager.get(), launch.automation,
                             window_follows_page_title(context),
                             studio ? std::optional(context.exe_folder() / "window_size.txt") : std::nullopt});
  // Opening or making a project reloads the page; its title then names the project now open.
  struct TitleSource {
    // The signal handler is a plain function with a single data pointer, so what it needs is
    // bundled here. shell.window is set by create_main_window, so this must come after that call.
    GtkWindow* window;
    const HostContext* context;
  } title_source{shell.window, &context};
  // Where the window follows the page's title, setting the project's path at each load would
  // overwrite it.
  if (!window_follows_page_title(context)) {
    g_signal_connect(shell.view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                       const auto* source = static_cast<const TitleSource*>(data);
                       if (event == WEBKIT_LOAD_COMMITTED) gtk_window_set_title(source->window, window_title(*source->context).c_str());
                     }),
                     &title_source);
  }
  // A page that loads anew (another project, a reload) has no box open: nothing stays served.
  g_signal_connect(shell.view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     // Stopping at the start of the load, not at its commit, ends the old page's
                     // preview before the new page can ask for one.
                     if (event == WEBKIT_LOAD_STARTED) static_cast<PreviewServer*>(data)->stop();
                   }),
                   &phone_preview);
  keep_to_own_pages(shell.view, open_in_browser);
  watch_file_drops(shell.view, dropped);
  reload_after_crash(shell.view, dialogs);
  gtk_main();
}

}  // namespace pokira
