#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace pokira {

// The process-wide values that commands and scheme handlers read. Built once at start-up;
// only the current project changes later, always under its mutex.
class HostContext {
 public:
  HostContext(std::filesystem::path exe_folder, std::optional<std::string> first_arg);

  const std::filesystem::path& exe_folder() const { return exe_folder_; }
  const std::optional<std::string>& first_arg() const { return first_arg_; }

  std::optional<std::string> current_project() const;
  void set_current_project(std::string display_path);

 private:
  std::filesystem::path exe_folder_;
  std::optional<std::string> first_arg_;
  mutable std::mutex project_mutex_;
  std::optional<std::string> current_project_;
};

}  // namespace pokira
