#include "confined_root.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "file_read.hpp"
#include "os_error.hpp"
#include "utf8_text.hpp"

namespace pokira {
namespace {

// More hops than any sensible chain of file links; a loop between links ends here.
constexpr unsigned link_hop_limit = 8;

constexpr char folder_link_text[] = "フォルダへのリンクはたどりません";
constexpr char outside_link_text[] = "フォルダの外を指すリンクはたどりません";
constexpr char link_loop_text[] = "リンクが多すぎるか、ループしています";
// A hard link cannot be told apart from the file it shares, which may lie outside the folder; it is
// treated as a link out.
constexpr char hard_link_text[] = "ハードリンクのファイルはたどりません（フォルダの外のファイルかもしれません）";
constexpr char outside_text[] = "フォルダの外は扱えません";


// Names the link, so that the author can tell which folder of the project to replace.
Error folder_link_failure(const std::vector<std::string>& parts, std::size_t index) {
  std::string link;
  for (std::size_t part = 0; part <= index; ++part) link += (part ? "/" : "") + parts[part];
  return Error{std::string(folder_link_text) + ": " + link};
}

// Parts below the root; ".." steps are resolved lexically and refused when they would leave it.
std::optional<std::vector<std::string>> parts_below(std::vector<std::string> parts, const std::filesystem::path& relative) {
  for (const auto& part : relative) {
    const auto& name = part.native();
    if (name.empty() || name == "." || name == "/") continue;
    if (name == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(name);
  }
  return parts;
}

std::optional<std::string> link_target(int folder, const std::string& name) {
  std::string target(256, '\0');
  for (;;) {
    const auto length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Names that cannot reach the pages as they stand: the pages split at backslashes, and a name that
// is not UTF-8 would be written to a pak or manifest under another name than it has on disk.
const char* unaddressable_reason(const std::string& name) {
  if (name.find('\\') != std::string::npos) return "名前に \\ を含むものは扱えません";
  if (!is_valid_utf8(name)) return "名前が UTF-8 ではありません";
  return nullptr;
}

// Looked at again once open: what was a regular file when listed may have been replaced since.
Result<FileDescriptor> open_regular_in(const FileDescriptor& folder, const std::string& name) {
  FileDescriptor file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) return os_failure(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return os_failure(errno);
  if (!S_ISREG(status.st_mode)) return Error{kNotRegularFileText};
  if (status.st_nlink > 1) return Error{hard_link_text};
  return file;
}

}  // namespace

ConfinedRoot::ConfinedRoot(std::filesystem::path path, FileDescriptor descriptor, std::filesystem::path real_path)
    : path_(std::move(path)), descriptor_(std::move(descriptor)), real_path_(std::move(real_path)) {}

Result<ConfinedRoot> ConfinedRoot::open(const std::filesystem::path& root) {
  FileDescriptor descriptor(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor.is_open()) return os_failure(errno);
  std::error_code error;
  auto real_path = std::filesystem::canonical(root, error);
  return ConfinedRoot(root, std::move(descriptor), error ? std::filesystem::path() : std::move(real_path));
}

Result<FileDescriptor> ConfinedRoot::open_folder_parts(const std::vector<std::string>& parts, std::size_t count,
                                                       bool create) const {
  FileDescriptor folder(::dup(descriptor_.get()));
  if (!folder.is_open()) return os_failure(errno);
  for (std::size_t index = 0; index < count; ++index) {
    const auto& name = parts[index];
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !create) return os_failure(errno);
      // 0777 so that the umask decides, as for any folder the user makes.
      if (::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) return os_failure(errno);
    } else if (S_ISLNK(status.st_mode)) {
      return folder_link_failure(parts, index);
    } else if (!S_ISDIR(status.st_mode)) {
      return os_failure(ENOTDIR);
    }
    // O_NOFOLLOW again, for a link put in place between the look and the open.
    FileDescriptor next(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.is_open()) return errno == ELOOP ? folder_link_failure(parts, index) : os_failure(errno);
    folder = std::move(next);
  }
  return folder;
}

Result<FileDescriptor> ConfinedRoot::open_folder(const std::filesystem::path& relative, bool create) const {
  const auto parts = parts_below({}, relative);
  if (!parts) return Error{outside_text};
  return open_folder_parts(*parts, parts->size(), create);
}

Result<FileDescriptor> ConfinedRoot::open_file(const std::filesystem::path& relative) const {
  auto parts = parts_below({}, relative);
  if (!parts) return Error{outside_text};
  for (unsigned hop = 0; hop <= link_hop_limit; ++hop) {
    if (parts->empty()) return hop > 0 ? Error{folder_link_text} : os_failure(EISDIR);
    auto folder = open_folder_parts(*parts, parts->size() - 1, false);
    if (!folder) return Error{folder.error()};
    const auto& name = parts->back();
    struct stat status {};
    if (::fstatat(folder.value().get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return os_failure(errno);
    if (S_ISLNK(status.st_mode)) {
      const auto target = link_target(folder.value().get(), name);
      if (!target) return os_failure(errno);
      parts->pop_back();
      std::filesystem::path target_path(*target);
      if (target_path.is_absolute()) {
        // An absolute link counts as inside only below the root's canonical path.
        const auto below = target_path.lexically_normal().lexically_relative(real_path_);
        if (real_path_.empty() || below.empty() || *below.begin() == "..") return Error{outside_link_text};
        parts = parts_below({}, below);
      } else {
        parts = parts_below(std::move(*parts), target_path);
      }
      if (!parts) return Error{outside_link_text};
      continue;
    }
    if (S_ISDIR(status.st_mode)) return hop > 0 ? Error{folder_link_text} : os_failure(EISDIR);
    if (!S_ISREG(status.st_mode)) return Error{kNotRegularFileText};
    return open_regular_in(folder.value(), name);
  }
  return Error{link_loop_text};
}

Result<FileDescriptor> ConfinedRoot::open_listed_file(const FileDescriptor& folder, const std::filesystem::path& relative,
                                                      const Entry& entry) const {
  if (entry.linked) return open_file(relative / entry.name);
  return open_regular_in(folder, entry.name.native());
}

Result<std::string> ConfinedRoot::read_file(const std::filesystem::path& relative, std::uint64_t limit) const {
  const auto file = open_file(relative);
  if (!file) return Error{file.error()};
  return read_open_file(file.value(), limit);
}

Result<std::vector<ConfinedRoot::Entry>> ConfinedRoot::list(const std::filesystem::path& relative) const {
  auto folder = open_folder(relative);
  if (!folder) return Error{folder.error()};
  // fdopendir takes the descriptor over; a second one stays for the looks at each entry.
  FileDescriptor listed(::dup(folder.value().get()));
  if (!listed.is_open()) return os_failure(errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(listed.get()), ::closedir);
  if (!stream) return os_failure(errno);
  listed.release();

  std::vector<Entry> entries;
  for (;;) {
    errno = 0;
    const dirent* found = ::readdir(stream.get());
    if (!found) {
      if (errno != 0) return os_failure(errno);
      break;
    }
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    Entry entry;
    entry.name = name;
    struct stat status {};
    if (const char* reason = unaddressable_reason(name)) {
      entry.skip_reason = reason;
    } else if (::fstatat(folder.value().get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      entry.skip_reason = os_error_text(errno);
    } else if (S_ISDIR(status.st_mode)) {
      entry.kind = Entry::Kind::Folder;
    } else if (S_ISREG(status.st_mode) && status.st_nlink > 1) {
      entry.skip_reason = hard_link_text;
    } else if (S_ISREG(status.st_mode)) {
      entry.kind = Entry::Kind::File;
      entry.size = static_cast<std::uint64_t>(status.st_size);
    } else if (S_ISLNK(status.st_mode)) {
      const auto target = open_file(relative / name);
      struct stat followed {};
      // Only a look at what the link names, never a read: a folder is said as such, wherever it lies.
      if (::fstatat(folder.value().get(), name.c_str(), &followed, 0) == 0 && S_ISDIR(followed.st_mode)) {
        entry.skip_reason = folder_link_text;
      } else if (!target) {
        entry.skip_reason = target.error();
      } else if (::fstat(target.value().get(), &status) != 0) {
        entry.skip_reason = os_error_text(errno);
      } else {
        entry.kind = Entry::Kind::File;
        entry.size = static_cast<std::uint64_t>(status.st_size);
        entry.linked = true;
      }
    } else {
      entry.skip_reason = kNotRegularFileText;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

Result<std::string> read_confined_file(const std::filesystem::path& root_path, const std::filesystem::path& relative,
                                       std::uint64_t limit) {
  const auto root = ConfinedRoot::open(root_path);
  if (!root) return Error{root.error()};
  return root.value().read_file(relative, limit);
}

void sort_by_name(std::vector<ConfinedRoot::Entry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& left, const auto& right) { return left.name.native() < right.name.native(); });
}

}  // namespace pokira
