#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pokira {

// What a file that changed in the project folder is to the studio.
enum class ChangeKind { Picture, Font, Sound, Document, Ignored };

// For a path relative to the project folder ("assets/wheel/bg.png", "scenes/wheel.json"): pictures below
// assets/, fonts in fonts/, sounds below audio/, project.json and scenes/*.json. Everything else is
// ignored, among it the generated manifest.json and fonts.json, hidden names anywhere on the path (the
// host's temporary files, .pokira with its backups and recovery journal) and what is not UTF-8 text.
ChangeKind change_kind(const std::string& relative);

// The files the host itself wrote, by their content, so that the change it causes on disk is not taken
// for another program's. Thread-safe: commands write on worker threads, the watcher reads on the main one.
class OwnWrites {
 public:
  // Held by a command for as long as it writes and notes its files: until it has noted them, a change it
  // caused cannot be told from another program's, so the watcher waits for it.
  class Writing {
   public:
    explicit Writing(OwnWrites& own) : own_(own) { own_.begin(); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    ~Writing() { own_.end(); }

   private:
    OwnWrites& own_;
  };

  void wrote(const std::filesystem::path& file, std::string_view bytes);
  // Whether the file now holds what the host last wrote there (read when a change of it is reported).
  bool holds_own(const std::filesystem::path& file, std::string_view bytes) const;
  // Whether some command is writing now.
  bool busy() const;

 private:
  void begin();
  void end();

  mutable std::mutex mutex_;
  std::map<std::filesystem::path, std::size_t> hashes_;
  unsigned writing_ = 0;
};

// The changes gathered while the file system settles, handed to the page at once.
class ChangeBatch {
 public:
  void add(ChangeKind kind, const std::string& relative);
  bool empty() const { return kinds_.empty(); }
  // {"pictures": bool, "fonts": bool, "sounds": bool, "documents": ["scenes/wheel.json", …]}
  nlohmann::ordered_json take();

 private:
  std::set<ChangeKind> kinds_;
  std::set<std::string> documents_;
};

}  // namespace pokira
