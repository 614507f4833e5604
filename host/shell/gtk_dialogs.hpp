#pragma once

#include <string>

#include <gtk/gtk.h>

#include "dialogs.hpp"
#include "shell_window.hpp"

namespace pokira {

// The native dialogs as GTK shows them, over the main window once it exists. Each is opened on
// the main thread; the waiting ones block the calling worker thread until answered.
class GtkDialogs : public Dialogs {
 public:
  explicit GtkDialogs(const ShellWindow& shell) : shell_(shell) {}

  void show_message(const std::string& text) override;
  bool ask_yes_no(const std::string& text) override;
  std::optional<std::filesystem::path> pick_folder(const std::string& title) override;
  std::optional<std::filesystem::path> pick_file(const std::string& title, const FileFilter& filter) override;
  std::vector<std::filesystem::path> pick_files(const std::string& title, const FileFilter& filter) override;

 private:
  const ShellWindow& shell_;
};

}  // namespace pokira
