/*
 * Deletes one name and, when it is a directory, everything below it, depth first. Each directory
 * is opened relative to its parent's descriptor, its entries are gathered in a list, and the
 * function calls itself on them before removing the emptied directory. The first failure ends the
 * work and leaves the rest in place.
 */
#include "tree_removal.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <variant>
#include <vector>

#include "os_error.hpp"

namespace pokira {
Result<std::monostate> remove_tree_at(const FileDescriptor& folder, const std::string& name) {
  struct stat status {};
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return os_failure(errno);
  if (!S_ISDIR(status.st_mode)) {
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0) return os_failure(errno);
    return std::monostate{};
  }
  const FileDescriptor inner(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!inner.is_open()) return os_failure(errno);
  // closedir closes the descriptor the stream was given, so the stream gets a duplicate and inner
  // stays open for the removals below.
  FileDescriptor listed(::dup(inner.get()));
  if (!listed.is_open()) return os_failure(errno);
  std::vector<std::string> names;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(listed.get()), ::closedir);
    if (!stream) return os_failure(errno);
    // The stream owns the descriptor from here; without the release it would be closed twice.
    listed.release();
    for (;;) {
      // readdir returns null both at the end and on failure, and only errno tells them apart.
      errno = 0;
      const dirent* found = ::readdir(stream.get());
      if (!found) {
        if (errno != 0) return os_failure(errno);
        break;
      }
      const std::string entry = found->d_name;
      if (entry != "." && entry != "..") names.push_back(entry);
    }
  }
  for (const auto& entry : names) {
    if (const auto removed = remove_tree_at(inner, entry); !removed) return removed;
  }
  if (::unlinkat(folder.get(), name.c_str(), AT_REMOVEDIR) != 0) return os_failure(errno);
  return std::monostate{};
}

}  // namespace pokira
