#include "gtk_dialogs.hpp"

#include <future>
#include <memory>

#include "main_thread.hpp"

namespace pokira {

namespace {

GtkWidget* message_dialog(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons, const std::string& text) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, type, buttons, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Pokira Studio");
  return dialog;
}

}  // namespace

void show_message(GtkWindow* parent, const std::string& text) {
  GtkWidget* dialog = message_dialog(parent, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, text);
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(dialog);
}

bool ask_yes_no(GtkWindow* parent, const std::string& text) {
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> chosen = answer->get_future();
  run_on_main_thread([parent, text, answer]() mutable {
    GtkWidget* dialog = message_dialog(parent, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, text);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    auto* pending = new std::shared_ptr<std::promise<bool>>(std::move(answer));
    g_signal_connect_data(
        dialog, "response",
        G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
          auto* waiting = static_cast<std::shared_ptr<std::promise<bool>>*>(data);
          if (*waiting) {
            (*waiting)->set_value(response == GTK_RESPONSE_YES);
            waiting->reset();
          }
          gtk_widget_destroy(GTK_WIDGET(self));
        }),
        pending, [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<std::promise<bool>>*>(data); },
        GConnectFlags(0));
    gtk_widget_show(dialog);
  });
  // A dialog torn down unanswered drops the promise; get() then throws its broken-promise text,
  // which rejects the page's call.
  return chosen.get();
}

}  // namespace pokira
