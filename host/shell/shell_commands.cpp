/*
 * Registers the bridge commands for message boxes and for control of the main window. The handlers
 * hold references to the shell and the dialogs, so both must outlive the table. Each window
 * command looks at shell.window when it is called, not when it is registered, and fails with the
 * same error while there is no window. Those that only act reply with null.
 */
#include "shell_commands.hpp"

#include <algorithm>
#include <cstdint>


namespace pokira {

namespace {

Error no_window() { return Error{"メインウィンドウがまだありません"}; }

}  // namespace

void add_shell_commands(CommandTable& table, ShellWindow& shell, Dialogs& dialogs) {
  table.add({"dialog_message", {{"text", ArgType::Text}}, RunMode::AtOnce, [&dialogs](const nlohmann::json& args) -> CommandResult {
               dialogs.show_message(args["text"].get<std::string>());
               return nlohmann::ordered_json(nullptr);
             }});
  // The reply is the user's own answer, so the call lasts until there is one; this is the one
  // command here registered as Background.
  table.add({"dialog_confirm", {{"text", ArgType::Text}}, RunMode::Background, [&dialogs](const nlohmann::json& args) -> CommandResult {
               return nlohmann::ordered_json(dialogs.ask_yes_no(args["text"].get<std::string>()));
             }});
  table.add({"window_set_fullscreen", {{"on", ArgType::Boolean}}, RunMode::AtOnce,
             [&shell](const nlohmann::json& args) -> CommandResult {
               if (!shell.window) return no_window();
               if (args["on"].get<bool>()) {
                 gtk_window_fullscreen(shell.window);
               } else {
                 gtk_window_unfullscreen(shell.window);
               }
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"window_set_size", {{"width", ArgType::UnsignedInteger}, {"height", ArgType::UnsignedInteger}}, RunMode::AtOnce,
             [&shell](const nlohmann::json& args) -> CommandResult {
               if (!shell.window) return no_window();
               // Clamped while still 64 bits wide, before the cast to int: 5000000000 becomes
               // 32767 instead of wrapping, and 0 becomes 1 because GTK wants a positive size.
               const int width = static_cast<int>(std::clamp<std::uint64_t>(args["width"].get<std::uint64_t>(), 1, 32767));
               const int height = static_cast<int>(std::clamp<std::uint64_t>(args["height"].get<std::uint64_t>(), 1, 32767));
               gtk_window_resize(shell.window, width, height);
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"window_center", {}, RunMode::AtOnce, [&shell](const nlohmann::json&) -> CommandResult {
               if (!shell.window) return no_window();
               GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(shell.window));
               GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(shell.window));
               // A window that is not realized has no GdkWindow yet, so the primary monitor stands
               // in for the one it would be on.
               GdkMonitor* monitor = surface ? gdk_display_get_monitor_at_window(display, surface)
                                             : gdk_display_get_primary_monitor(display);
               // GDK may name no primary monitor. The window then stays where it is and the
               // command still succeeds.
               if (!monitor) return nlohmann::ordered_json(nullptr);
               GdkRectangle area;
               gdk_monitor_get_workarea(monitor, &area);
               int width = 0, height = 0;
               gtk_window_get_size(shell.window, &width, &height);
               // The work area's own origin is added so that panels and monitors to the left or
               // above count. In an area 1920 wide starting at 0, a window 1600 wide goes to x =
               // 160; one 2000 wide goes to -40 and overhangs both sides equally.
               gtk_window_move(shell.window, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"window_set_resizable", {{"on", ArgType::Boolean}}, RunMode::AtOnce,
             [&shell](const nlohmann::json& args) -> CommandResult {
               if (!shell.window) return no_window();
               gtk_window_set_resizable(shell.window, args["on"].get<bool>() ? TRUE : FALSE);
               return nlohmann::ordered_json(nullptr);
             }});
  table.add({"window_close", {}, RunMode::AtOnce, [&shell](const nlohmann::json&) -> CommandResult {
               if (!shell.window) return no_window();
               // This asks for a close just as the title bar's button does, so the window's close
               // handling still has its say. A successful reply does not mean that the window is
               // gone.
               gtk_window_close(shell.window);
               return nlohmann::ordered_json(nullptr);
             }});
}

}  // namespace pokira
