#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pokira {

struct FileFilter {
  std::string name;
  std::vector<std::string_view> extensions;  // lower case, matched in any case
};

// The native dialogs the commands open. Every call but show_message waits for the answer and is
// made from a worker thread; an answer that never comes (the dialog torn down) throws, which
// fails the command with that text.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Returns at once; the box closes itself when dismissed.
  virtual void show_message(const std::string& text) = 0;
  virtual bool ask_yes_no(const std::string& text) = 0;
  // Nothing when the user cancels.
  virtual std::optional<std::filesystem::path> pick_folder(const std::string& title) = 0;
  virtual std::optional<std::filesystem::path> pick_file(const std::string& title, const FileFilter& filter) = 0;
  // Several files at once; none when the user cancels.
  virtual std::vector<std::filesystem::path> pick_files(const std::string& title, const FileFilter& filter) = 0;
};

}  // namespace pokira
