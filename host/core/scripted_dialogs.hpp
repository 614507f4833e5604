#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <ostream>
#include <variant>
#include <vector>

#include "dialogs.hpp"
#include "result.hpp"

namespace pokira {

// The dialogs of a run driven by a test: no window opens, each dialog takes the next answer the
// test queued for its kind, and one with no answer waiting fails its command at once instead of
// waiting for a click that cannot come. Messages go to log and are kept for the test to read.
class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(std::ostream& log) : log_(log) {}

  // kind "folder" or "file" with a path ("" for cancelled), "files" with paths one a line ("" for
  // cancelled), or "yesno" with "yes" or "no".
  Result<std::monostate> queue_answer(const std::string& kind, const std::string& value);

  void show_message(const std::string& text) override;
  // The messages shown since the last call, oldest first.
  std::vector<std::string> take_messages();
  bool ask_yes_no(const std::string& text) override;
  std::optional<std::filesystem::path> pick_folder(const std::string& title) override;
  std::optional<std::filesystem::path> pick_file(const std::string& title, const FileFilter& filter) override;
  std::vector<std::filesystem::path> pick_files(const std::string& title, const FileFilter& filter) override;

 private:
  enum class Kind { Folder, File, Files, YesNo };
  std::string take(Kind kind, const std::string& title);
  std::optional<std::filesystem::path> take_path(Kind kind, const std::string& title);

  std::ostream& log_;
  std::mutex mutex_;
  std::map<Kind, std::deque<std::string>> answers_;
  std::vector<std::string> messages_;
};

}  // namespace pokira
