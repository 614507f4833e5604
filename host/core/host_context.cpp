/*
 * Holds the values shared by commands and scheme handlers, guarding the two that change after
 * construction: the current project by a mutex, the pak reading by a once flag.
 */
#include "host_context.hpp"

#include <utility>

#include "pak_mode.hpp"

namespace pokira {

HostContext::HostContext(std::filesystem::path exe_folder, std::optional<std::string> first_arg, bool exported_game)
    : exe_folder_(std::move(exe_folder)), first_arg_(std::move(first_arg)), exported_game_(exported_game) {}

// Returns a copy, which stays valid after the lock is released.
std::optional<std::filesystem::path> HostContext::current_project() const {
  const std::lock_guard lock(project_mutex_);
  return current_project_;
}

void HostContext::set_current_project(std::filesystem::path folder) {
  const std::lock_guard lock(project_mutex_);
  current_project_ = std::move(folder);
}

const PakIndex* HostContext::pak_index() const {
  std::call_once(pak_once_, [this] { pak_ = read_pak(pak_path(exe_folder_)); });
  return pak_.index ? &*pak_.index : nullptr;
}

const std::string& HostContext::pak_refusal() const {
  // Called for its effect: the refusal is filled in only once the pak has been read.
  pak_index();
  return pak_.refusal;
}

}  // namespace pokira
