#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "pak.hpp"

namespace pokira {

// The process-wide values that commands and scheme handlers read. Built once at start-up;
// only the current project changes later, always under its mutex, and the pak index is built on
// first need.
class HostContext {
 public:
  HostContext(std::filesystem::path exe_folder, std::optional<std::string> first_arg, bool exported_game = false);

  const std::filesystem::path& exe_folder() const { return exe_folder_; }
  // Running as an exported game (is_exported_game): it plays its own data, never the built-in sample.
  bool exported_game() const { return exported_game_; }
  const std::optional<std::string>& first_arg() const { return first_arg_; }

  // The folder's real path: its bytes as the file system holds them, which a name that is not UTF-8
  // needs (its display text names no folder).
  std::optional<std::filesystem::path> current_project() const;
  void set_current_project(std::filesystem::path folder);

  // The index of exe folder/"gamedata.pak", read once per process: a pak that failed to read stays
  // absent (nullptr), and a pak written later is not read again. Concurrent first calls wait for one read.
  const PakIndex* pak_index() const;
  // Why there is no index, when the player should say so ("" otherwise).
  const std::string& pak_refusal() const;

 private:
  std::filesystem::path exe_folder_;
  std::optional<std::string> first_arg_;
  bool exported_game_;
  mutable std::mutex project_mutex_;
  std::optional<std::filesystem::path> current_project_;
  mutable std::once_flag pak_once_;
  mutable PakReading pak_;
};

}  // namespace pokira
