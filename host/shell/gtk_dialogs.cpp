/*
 * Shows GTK dialogs on behalf of worker threads. A waiting call makes a promise, hands the
 * dialog's creation to the main thread and blocks on the future; the dialog's response signal
 * reads the answer on the main thread and sets the promise, which wakes the worker. The waiting
 * calls must not be made from the main thread, since the blocked event loop could never deliver
 * the response. The parent window is read only when the dialog is opened.
 */
#include "gtk_dialogs.hpp"

#include <future>
#include <memory>

#include "gtk_ptr.hpp"
#include "main_thread.hpp"

namespace pokira {

namespace {

// The text is passed as an argument of "%s", so a percent sign in it is shown and not read as a
// format.
GtkWidget* message_dialog(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons, const std::string& text) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, type, buttons, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Pokira Studio");
  return dialog;
}

// The one-shot channel between a dialog on the main thread and the worker waiting for it. The
// dialog's signal owns one reference; when the dialog goes away unanswered the promise is
// dropped, and the worker's get() throws its broken-promise text, which fails the command.
template <class Answer>
using Channel = std::shared_ptr<std::promise<Answer>>;

// Call this before connecting the handler that destroys or releases the dialog: handlers run in
// the order they were connected, and read may still need the dialog.
template <class Answer>
void connect_response(gpointer dialog, Channel<Answer> channel,
                      Answer (*read)(gpointer dialog, gint response)) {
  struct Pending {
    Channel<Answer> channel;
    Answer (*read)(gpointer, gint);
  };
  // GLib calls the deleting function when the handler is disconnected, which also happens as the
  // dialog goes away, so Pending is freed whether or not a response came.
  g_signal_connect_data(
      dialog, "response",
      G_CALLBACK(+[](gpointer self, gint response, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        // A promise takes one value, and a second set_value would throw into GLib's C frames. With
        // the channel dropped after the first answer, later responses do nothing.
        if (pending->channel) {
          pending->channel->set_value(pending->read(self, response));
          pending->channel.reset();
        }
      }),
      new Pending{std::move(channel), read}, [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); },
      GConnectFlags(0));
}

std::vector<std::filesystem::path> chosen_paths(gpointer chooser, gint response) {
  std::vector<std::filesystem::path> paths;
  // Any response but Accept counts as cancelled and gives an empty list.
  if (response != GTK_RESPONSE_ACCEPT) return paths;
  GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser));
  for (GSList* file = files; file; file = file->next) paths.emplace_back(static_cast<const char*>(file->data));
  // The list and the names in it belong to this function; the paths hold their own copies by now.
  g_slist_free_full(files, g_free);
  return paths;
}

// "*.[wW][aA][vV]": GTK 3 matches patterns case-sensitively, and sounds come as "X.WAV" too.
std::string any_case_pattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char character : extension) {
    // Only the letters a to z get a bracket, and other characters stand as they are: "mp3" becomes
    // "*.[mM][pP]3".
    const auto upper = static_cast<char>(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
    pattern += upper == character ? std::string(1, character) : std::string{'[', character, upper, ']'};
  }
  return pattern;
}

std::vector<std::filesystem::path> choose(const ShellWindow& shell, const std::string& title,
                                          GtkFileChooserAction action, const FileFilter* filter, bool several) {
  auto channel = std::make_shared<std::promise<std::vector<std::filesystem::path>>>();
  auto chosen = channel->get_future();
  // The work for the main thread carries its own copy of the filter, not the caller's pointer.
  const auto kept_filter = filter ? std::optional<FileFilter>(*filter) : std::nullopt;
  run_on_main_thread([&shell, title, action, kept_filter, several, channel]() mutable {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(title.c_str(), shell.window, action, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), several);
    if (kept_filter) {
      GtkFileFilter* file_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(file_filter, kept_filter->name.c_str());
      for (const auto extension : kept_filter->extensions) {
        gtk_file_filter_add_pattern(file_filter, any_case_pattern(extension).c_str());
      }
      gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), file_filter);
    }
    connect_response(chooser, std::move(channel), chosen_paths);
    // The new chooser's own reference goes once it has answered; the signal emission keeps it
    // alive until every handler has run.
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* self, gint, gpointer) {
                       g_object_unref(self);
                     }),
                     nullptr);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  });
  return chosen.get();
}

// A cancelled choice arrives as an empty list and becomes nullopt.
std::optional<std::filesystem::path> first_of(const std::vector<std::filesystem::path>& paths) {
  if (paths.empty()) return std::nullopt;
  return paths.front();
}

}  // namespace

void GtkDialogs::show_message(const std::string& text) {
  run_on_main_thread([this, text] {
    // There is no channel here and the dialog is not modal: the caller goes on without waiting for
    // OK.
    GtkWidget* dialog = message_dialog(shell_.window, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, text);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
  });
}

bool GtkDialogs::ask_yes_no(const std::string& text) {
  auto channel = std::make_shared<std::promise<bool>>();
  auto answer = channel->get_future();
  run_on_main_thread([this, text, channel]() mutable {
    GtkWidget* dialog = message_dialog(shell_.window, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, text);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Only the Yes button gives true; No, Escape and closing the dialog all give false.
    connect_response<bool>(dialog, std::move(channel), [](gpointer, gint response) { return response == GTK_RESPONSE_YES; });
    // A GTK dialog stays open after its response unless it is destroyed. This is connected second,
    // so the answer has been read by then.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
  });
  return answer.get();
}

std::optional<std::filesystem::path> GtkDialogs::pick_folder(const std::string& title) {
  return first_of(choose(shell_, title, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, false));
}

std::optional<std::filesystem::path> GtkDialogs::pick_file(const std::string& title, const FileFilter& filter) {
  return first_of(choose(shell_, title, GTK_FILE_CHOOSER_ACTION_OPEN, &filter, false));
}

std::vector<std::filesystem::path> GtkDialogs::pick_files(const std::string& title, const FileFilter& filter) {
  // The list is returned whole, and is empty when the choice was cancelled.
  return choose(shell_, title, GTK_FILE_CHOOSER_ACTION_OPEN, &filter, true);
}

}  // namespace pokira
