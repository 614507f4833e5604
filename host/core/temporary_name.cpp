#include "temporary_name.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "tree_removal.hpp"

namespace pokira {
namespace {

constexpr std::string_view suffix = ".tmp";

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of a temporary name, read from its end: ".<target>.<pid>.<n>.tmp".
std::optional<pid_t> owner_of(std::string_view name) {
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return std::nullopt;
  name.remove_suffix(suffix.size());
  const auto counter_dot = name.rfind('.');
  if (counter_dot == std::string_view::npos || !is_digits(name.substr(counter_dot + 1))) return std::nullopt;
  name = name.substr(0, counter_dot);
  const auto pid_dot = name.rfind('.');
  // The target's name between the leading dot and the process id is never empty.
  if (pid_dot == std::string_view::npos || pid_dot < 2) return std::nullopt;
  const auto digits = name.substr(pid_dot + 1);
  pid_t pid = 0;
  if (!is_digits(digits) || std::from_chars(digits.data(), digits.data() + digits.size(), pid).ec != std::errc()) {
    return std::nullopt;
  }
  return pid;
}

}  // namespace

std::string temporary_name_for(std::string_view target_name) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name.append(target_name);
  name.append(".").append(std::to_string(::getpid()));
  name.append(".").append(std::to_string(counter.fetch_add(1)));
  name.append(suffix);
  return name;
}

bool is_temporary_name(std::string_view name) { return owner_of(name).has_value(); }

bool is_stale_temporary_name(std::string_view name) {
  const auto owner = owner_of(name);
  if (!owner || *owner <= 0) return owner.has_value();
  if (*owner == ::getpid()) return false;
  return ::kill(*owner, 0) != 0 && errno == ESRCH;
}

void remove_stale_temporaries(const FileDescriptor& folder) {
  FileDescriptor listed(::dup(folder.get()));
  if (!listed.is_open()) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(listed.get()), ::closedir);
  if (!stream) return;
  listed.release();
  std::vector<std::string> stale;
  while (const dirent* found = ::readdir(stream.get())) {
    if (is_stale_temporary_name(found->d_name)) stale.emplace_back(found->d_name);
  }
  for (const auto& name : stale) remove_tree_at(folder, name);
}

}  // namespace pokira
