#include "main_window.hpp"

#include <algorithm>

#include "file_read.hpp"
#include "file_write.hpp"
#include "glib_guard.hpp"
#include "host_events.hpp"
#include "window_size.hpp"

namespace pokira {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 980;
constexpr int kMinWidth = 1100;
constexpr int kMinHeight = 700;
// A page that does not answer a close request within this time is taken to be stuck.
constexpr guint kCloseAnswerMs = 3000;

// The page answers true when it takes the close over (it asks the author and closes the window
// itself, or not); a page without the hook, or with nothing to lose, answers false.
constexpr char kCloseQuery[] = "typeof window.__pokiraCloseRequested === 'function' && window.__pokiraCloseRequested() === true";
// Resolves true once the page's unsaved edits are in its journal (or it has none).
constexpr char kJournalBeforeClose[] =
    "return typeof window.__pokiraJournalNow === 'function' ? await window.__pokiraJournalNow() : true;";

void show_close_note(ShellWindow* shell, const char* text) {
  if (!shell->close_note) return;
  gtk_label_set_text(GTK_LABEL(shell->close_note), text);
  gtk_widget_show(shell->close_note);
}

void hide_close_note(ShellWindow* shell) {
  if (shell->close_note) gtk_widget_hide(shell->close_note);
}

void close_now(ShellWindow* shell) {
  if (shell->close_timeout != 0) g_source_remove(shell->close_timeout);
  shell->close_timeout = 0;
  shell->close_asked = false;
  shell->close_waiting = false;
  shell->close_approved = true;
  if (shell->window) gtk_window_close(shell->window);
}

// Whether the page's script answered true; a failed script answers false.
bool answered_true(JSCValue* value, GError* error) {
  const bool answer = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  return answer;
}

void on_close_answer(GObject* view, GAsyncResult* result, gpointer data) {
  auto* shell = static_cast<ShellWindow*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool page_takes_over = answered_true(value, error);
  // The window may be gone, or the wait over, by the time the answer arrives.
  if (!shell->window || !shell->close_asked) return;
  if (page_takes_over) {
    if (shell->close_timeout != 0) g_source_remove(shell->close_timeout);
    shell->close_timeout = 0;
    shell->close_asked = false;
    shell->close_waiting = false;
    hide_close_note(shell);
  } else {
    close_now(shell);
  }
}

void on_journal_written(GObject* view, GAsyncResult* result, gpointer data) {
  auto* shell = static_cast<ShellWindow*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool written = answered_true(value, error);
  if (!shell->window) return;
  if (written) {
    close_now(shell);
    return;
  }
  // Closing now would lose the edits that could not be written down; a further request tries again.
  shell->close_waiting = true;
  show_close_note(shell, "変更を書き留められませんでした。保存してから閉じてください。");
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* shell = static_cast<ShellWindow*>(data);
  if (shell->close_approved || !shell->view) return FALSE;
  if (shell->close_waiting) {
    shell->close_waiting = false;
    show_close_note(shell, "変更を書き留めてから閉じます…");
    webkit_web_view_call_async_javascript_function(shell->view, kJournalBeforeClose, -1, nullptr, nullptr, nullptr,
                                                   nullptr, on_journal_written, shell);
    return TRUE;
  }
  if (shell->close_asked) return TRUE;
  shell->close_asked = true;
  shell->close_timeout = g_timeout_add(kCloseAnswerMs, +[](gpointer pending) -> gboolean {
    // A busy page may be holding unsaved edits: the window stays, and says what it waits for.
    auto* waiting = static_cast<ShellWindow*>(pending);
    waiting->close_timeout = 0;
    waiting->close_waiting = true;
    show_close_note(waiting, "保存の確認を待っています…");
    return G_SOURCE_REMOVE;
  }, shell);
  webkit_web_view_evaluate_javascript(shell->view, kCloseQuery, -1, nullptr, nullptr, nullptr, on_close_answer, shell);
  return TRUE;
}

gboolean on_configure(GtkWidget* window, GdkEventConfigure*, gpointer data) {
  without_exceptions("ウィンドウの大きさ", [&] {
    auto* shell = static_cast<ShellWindow*>(data);
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window), &width, &height);
    if (width != shell->last_width || height != shell->last_height) {
      shell->last_width = width;
      shell->last_height = height;
      emit_event(shell->view, "window:resized", {{"width", width}, {"height", height}});
    }
  });
  return FALSE;
}

WebKitSettings* page_settings() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_webgl(settings, TRUE);
  webkit_settings_set_enable_webaudio(settings, TRUE);
  // A game starts its ambience as it starts, before any press; the author's own program should
  // not hold that back.
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
  return settings;
}

// The monitor the window will open on; 0 × 0 when the display names none.
WindowSize work_area(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return {};
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return {area.width, area.height};
}

WindowSize opening_size(GtkWidget* window, const std::optional<std::filesystem::path>& size_file) {
  WindowSize wanted{kWidth, kHeight};
  if (size_file) {
    if (const auto text = read_whole_file(*size_file, kSettingFileLimit)) {
      if (const auto remembered = window_size_of(text.value())) wanted = *remembered;
    }
  }
  return fitted_window_size(wanted, {kMinWidth, kMinHeight}, work_area(window));
}

void remember_size(const ShellWindow& shell) {
  if (!shell.size_file || shell.last_width <= 0 || shell.last_height <= 0) return;
  // Losing the size costs the author one resize next time; it never stops the window closing.
  if (const auto written = write_file_atomically(*shell.size_file, window_size_text({shell.last_width, shell.last_height})); !written) {
    g_warning("ウィンドウの大きさを保存できません: %s", written.error().c_str());
  }
}

}  // namespace

void create_main_window(ShellWindow& shell, const MainWindowOptions& options) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, "studio");
  gtk_window_set_role(GTK_WINDOW(window), "studio");
  gtk_window_set_title(GTK_WINDOW(window), options.title.c_str());
  // GTK sizes are logical pixels; the display's scale factor is applied by GDK.
  shell.size_file = options.size_file;
  const WindowSize size = opening_size(window, options.size_file);
  gtk_window_set_default_size(GTK_WINDOW(window), size.width, size.height);
  GdkGeometry geometry{};
  geometry.min_width = std::min(kMinWidth, size.width);
  geometry.min_height = std::min(kMinHeight, size.height);
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &geometry, GDK_HINT_MIN_SIZE);

  WebKitSettings* settings = page_settings();
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", options.web_context,
                                            "user-content-manager", options.content_manager, "settings", settings,
                                            "is-controlled-by-automation", options.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), view);
  GtkWidget* note = gtk_label_new(nullptr);
  gtk_widget_set_halign(note, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(note, GTK_ALIGN_START);
  gtk_widget_set_margin_top(note, 12);
  gtk_style_context_add_class(gtk_widget_get_style_context(note), "app-notification");
  gtk_widget_set_no_show_all(note, TRUE);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), note);
  gtk_container_add(GTK_CONTAINER(window), overlay);
  shell.close_note = note;

  shell.window = GTK_WINDOW(window);
  shell.view = WEBKIT_WEB_VIEW(view);
  if (options.follow_page_title) {
    g_signal_connect(view, "notify::title", G_CALLBACK(+[](WebKitWebView* page, GParamSpec*, gpointer data) {
                       const char* title = webkit_web_view_get_title(page);
                       if (title && *title) gtk_window_set_title(GTK_WINDOW(data), title);
                     }),
                     window);
  }
  g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), &shell);
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), &shell);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* closed = static_cast<ShellWindow*>(data);
                     remember_size(*closed);
                     if (closed->close_timeout != 0) g_source_remove(closed->close_timeout);
                     closed->close_timeout = 0;
                     closed->window = nullptr;
                     closed->view = nullptr;
                     closed->close_note = nullptr;
                     gtk_main_quit();
                   }),
                   &shell);

  // WebKit's own menu offers Back and Reload, which drop the page and the author's work with it; the
  // studio shows its own menu where it has one. A text field keeps its cut-copy-paste menu.
  g_signal_connect(view, "context-menu",
                   G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* hit, gpointer) -> gboolean {
                     return webkit_hit_test_result_context_is_editable(hit) ? FALSE : TRUE;
                   }),
                   nullptr);

  // window.close() from the page, or WebDriver ending its session, closes the main window.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);

  webkit_web_view_load_uri(shell.view, options.url.c_str());
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(view);
}

}  // namespace pokira
