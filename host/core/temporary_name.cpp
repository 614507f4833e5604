/*
 * Makes names for temporary files and folders and clears away those whose process has died. A name
 * carries the target, a token of the run, the process id and a counter; owner_of reads the same
 * layout back from the end, so temporary_name_for and owner_of must change together.
 * remove_stale_temporaries lists a folder, asks is_stale_temporary_name about each entry and
 * passes the stale ones to remove_temporary_at. Folders are deleted only while they hold the mark
 * that mark_temporary_folder puts inside.
 */
#include "temporary_name.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "tree_removal.hpp"

namespace pokira {
namespace {

constexpr std::string_view suffix = ".tmp";
constexpr std::string_view tag = ".pokira-";
constexpr std::size_t token_length = 16;

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool is_token(std::string_view text) {
  return text.size() == token_length && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Made once, on first use, and then shared by the whole process; the language makes this
// initialisation safe across threads. Eight random bytes give the 16 hex characters that is_token
// expects.
const std::string& run_token() {
  static const std::string token = [] {
    unsigned char bytes[token_length / 2];
    // A failed or short read falls back to random_device, which fills all the bytes anew.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
      std::random_device device;
      for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
      text.push_back(hex[byte >> 4]);
      text.push_back(hex[byte & 15]);
    }
    return text;
  }();
  return token;
}

// Takes the last dot-separated part off name when it satisfies accept.
std::optional<std::string_view> last_part(std::string_view& name, bool (*accept)(std::string_view)) {
  const auto dot = name.rfind('.');
  // name is shortened only on success, so a refused part leaves it untouched.
  if (dot == std::string_view::npos || !accept(name.substr(dot + 1))) return std::nullopt;
  const auto part = name.substr(dot + 1);
  name = name.substr(0, dot);
  return part;
}

// The process id of a temporary name, read from its end: ".<target>.pokira-<token>.<pid>.<n>.tmp".
std::optional<pid_t> owner_of(std::string_view name) {
  // For ".a.json.pokira-0123456789abcdef.42.7.tmp" the suffix goes first, then the counter 7, then
  // the process id 42, which leaves ".a.json.pokira-0123456789abcdef". Reading from the end lets
  // the target's name contain dots of its own.
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return std::nullopt;
  name.remove_suffix(suffix.size());
  if (!last_part(name, is_digits)) return std::nullopt;
  const auto digits = last_part(name, is_digits);
  if (!digits) return std::nullopt;
  // The target's name between the leading dot and the tag is never empty.
  if (name.size() < tag.size() + token_length + 2 || !is_token(name.substr(name.size() - token_length)) ||
      name.substr(name.size() - token_length - tag.size(), tag.size()) != tag) {
    return std::nullopt;
  }
  pid_t pid = 0;
  // A number too large for pid_t makes the name no temporary name at all, so it is never removed.
  if (std::from_chars(digits->data(), digits->data() + digits->size(), pid).ec != std::errc()) return std::nullopt;
  return pid;
}

}  // namespace

std::string temporary_name_for(std::string_view target_name) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name.append(target_name);
  name.append(tag).append(run_token());
  name.append(".").append(std::to_string(::getpid()));
  // The counter tells apart names made by several threads for the same target.
  name.append(".").append(std::to_string(counter.fetch_add(1)));
  name.append(suffix);
  return name;
}

bool is_temporary_name(std::string_view name) { return owner_of(name).has_value(); }

bool is_stale_temporary_name(std::string_view name) {
  const auto owner = owner_of(name);
  // A name without an owner is not stale, and one with process id 0 is. Zero must not reach kill
  // below, where it would mean the caller's own process group.
  if (!owner || *owner <= 0) return owner.has_value();
  if (*owner == ::getpid()) return false;
  // Signal 0 sends nothing and only tests whether the process exists. Just ESRCH proves it gone; a
  // refusal for lack of permission means it is still running.
  return ::kill(*owner, 0) != 0 && errno == ESRCH;
}

Result<std::monostate> mark_temporary_folder(const FileDescriptor& parent, const std::string& name) {
  const auto mark = name + "/" + kTemporaryFolderMark;
  // O_EXCL makes this fail when the mark already exists, so a folder is marked once.
  FileDescriptor file(::openat(parent.get(), mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.is_open()) return Error{std::generic_category().message(errno)};
  return std::monostate{};
}

// Once the mark is gone, remove_temporary_at no longer deletes the folder, whatever its name says.
void unmark_temporary_folder(const FileDescriptor& parent, const std::string& name) {
  ::unlinkat(parent.get(), (name + "/" + kTemporaryFolderMark).c_str(), 0);
}

void remove_temporary_at(const FileDescriptor& folder, const std::string& name) {
  struct stat status {};
  // Links are not followed: a symbolic link is neither a regular file nor a folder here, so it is
  // left alone along with what it points to.
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISREG(status.st_mode)) {
    ::unlinkat(folder.get(), name.c_str(), 0);
    return;
  }
  if (!S_ISDIR(status.st_mode)) return;
  const auto mark = name + "/" + kTemporaryFolderMark;
  // The name alone is not enough to delete a whole tree; the folder must also hold the mark as a
  // regular file.
  if (::fstatat(folder.get(), mark.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
    remove_tree_at(folder, name);
  }
}

void remove_stale_temporaries(const FileDescriptor& folder) {
  // closedir closes the descriptor it was given, so the listing works on a duplicate and the
  // caller's folder stays open for the removals.
  FileDescriptor listed(::dup(folder.get()));
  if (!listed.is_open()) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(listed.get()), ::closedir);
  if (!stream) return;
  // The stream owns the duplicate only after fdopendir succeeded; releasing it here keeps it from
  // being closed twice, and on the failure above it is still closed by listed.
  listed.release();
  // Names are collected first, because deleting entries during readdir leaves it open what the
  // rest of the listing shows.
  std::vector<std::string> stale;
  while (const dirent* found = ::readdir(stream.get())) {
    if (is_stale_temporary_name(found->d_name)) stale.emplace_back(found->d_name);
  }
  for (const auto& name : stale) remove_temporary_at(folder, name);
}

}  // namespace pokira
