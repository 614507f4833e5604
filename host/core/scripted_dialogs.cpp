/*
 * Stands in for real dialogs with answers prepared beforehand. queue_answer appends to a queue for
 * each kind, and each question removes the oldest answer of its kind, so the order matters within
 * a kind but not between kinds. One mutex guards the queues and the messages, which lets answers
 * be queued from one thread while another asks.
 */
#include "scripted_dialogs.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pokira {

Result<std::monostate> ScriptedDialogs::queue_answer(const std::string& kind, const std::string& value) {
  Kind queued;
  if (kind == "folder") {
    queued = Kind::Folder;
  } else if (kind == "file") {
    queued = Kind::File;
  } else if (kind == "files") {
    queued = Kind::Files;
  } else if (kind == "yesno") {
    // Checked on entry because ask_yes_no compares with "yes" alone, so a misspelt answer would
    // silently count as no.
    if (value != "yes" && value != "no") return Error{"yesno の答えは yes か no です: " + value};
    queued = Kind::YesNo;
  } else {
    return Error{"答えの種類は folder、file、files、yesno のどれかです: " + kind};
  }
  const std::lock_guard lock(mutex_);
  answers_[queued].push_back(value);
  return std::monostate{};
}

std::string ScriptedDialogs::take(Kind kind, const std::string& title) {
  const std::lock_guard lock(mutex_);
  // Indexing creates an empty queue for a kind that was never filled, so both cases end in the
  // throw below.
  auto& waiting = answers_[kind];
  if (waiting.empty()) throw std::runtime_error("自動操作の答えが用意されていません: " + title);
  auto answer = std::move(waiting.front());
  waiting.pop_front();
  return answer;
}

std::optional<std::filesystem::path> ScriptedDialogs::take_path(Kind kind, const std::string& title) {
  auto answer = take(kind, title);
  // An empty answer is still used up; it stands for a cancelled dialog.
  if (answer.empty()) return std::nullopt;
  return std::filesystem::path(std::move(answer));
}

void ScriptedDialogs::show_message(const std::string& text) {
  const std::lock_guard lock(mutex_);
  log_ << "メッセージ: " << text << std::endl;
  messages_.push_back(text);
}

std::vector<std::string> ScriptedDialogs::take_messages() {
  const std::lock_guard lock(mutex_);
  // Hands over the list and leaves an empty one in a single step under the lock, so no message is
  // lost or returned twice.
  return std::exchange(messages_, {});
}

bool ScriptedDialogs::ask_yes_no(const std::string& text) { return take(Kind::YesNo, text) == "yes"; }

std::optional<std::filesystem::path> ScriptedDialogs::pick_folder(const std::string& title) {
  return take_path(Kind::Folder, title);
}

std::optional<std::filesystem::path> ScriptedDialogs::pick_file(const std::string& title, const FileFilter&) {
  return take_path(Kind::File, title);
}

std::vector<std::filesystem::path> ScriptedDialogs::pick_files(const std::string& title, const FileFilter&) {
  const auto answer = take(Kind::Files, title);
  std::vector<std::filesystem::path> paths;
  for (std::size_t start = 0; start < answer.size();) {
    // For "a\nb" the first round takes "a" and moves start to 2; the second finds no newline,
    // takes "b" up to the size of 3, and start becomes 4, which ends the loop. Blank lines are
    // skipped.
    const auto end = std::min(answer.find('\n', start), answer.size());
    if (end > start) paths.emplace_back(answer.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

}  // namespace pokira
