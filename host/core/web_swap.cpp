#include "web_swap.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "file_read.hpp"
#include "file_write.hpp"
#include "os_error.hpp"
#include "temporary_name.hpp"
#include "tree_removal.hpp"

namespace pokira {
namespace {

constexpr std::string_view kJournalMark = "pokira-web-swap-1";


struct Identity {
  dev_t device;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity_at(const FileDescriptor& parent, const std::string& name) {
  struct stat status {};
  if (::fstatat(parent.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

bool exists_at(const FileDescriptor& parent, const std::string& name) { return identity_at(parent, name).has_value(); }

// What the journal holds: the swap's names, a name for the earlier folder where the file system
// cannot exchange two folders, and the staged folder's identity, which tells after a kill whether the
// folder has been put in place (names cannot: both folders carry each name in turn).
struct Journal {
  WebSwap swap;
  std::string aside;
  Identity staged;
};

std::string journal_name(const std::string& folder) { return "." + folder + ".pokira-swap"; }

// Fields end in NUL, the one byte no file name holds.
std::string journal_bytes(const Journal& journal) {
  std::string bytes;
  for (const auto& field : {std::string(kJournalMark), journal.swap.staged_folder, journal.swap.zip, journal.swap.staged_zip,
                            journal.aside, std::to_string(journal.staged.device), std::to_string(journal.staged.inode)}) {
    bytes.append(field).push_back('\0');
  }
  return bytes;
}

std::optional<Journal> parse_journal(const std::string& folder, const std::string& bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
    fields.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (fields.size() != 7 || fields[0] != kJournalMark || start != bytes.size()) return std::nullopt;
  try {
    return Journal{{folder, fields[1], fields[2], fields[3]},
                   fields[4],
                   {static_cast<dev_t>(std::stoull(fields[5])), static_cast<ino_t>(std::stoull(fields[6]))}};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int rename_in(const FileDescriptor& parent, const std::string& from, const std::string& to) {
  return ::renameat(parent.get(), from.c_str(), parent.get(), to.c_str()) == 0 ? 0 : errno;
}

bool cannot_exchange(int failure) { return failure == EINVAL || failure == ENOSYS || failure == ENOTSUP; }

// Brings the staged folder under the folder's name; the earlier folder ends under the staged name
// (exchanged) or the aside name (where the file system has no exchange). Each step is taken only when
// not yet done, so a swap cut short anywhere finishes from where it stopped.
int put_folder_in(const FileDescriptor& parent, const Journal& journal) {
  const auto& swap = journal.swap;
  if (identity_at(parent, swap.folder) == journal.staged) return 0;
  if (identity_at(parent, swap.staged_folder) != journal.staged) return ENOENT;
  if (exists_at(parent, swap.folder)) {
    if (::renameat2(parent.get(), swap.staged_folder.c_str(), parent.get(), swap.folder.c_str(), RENAME_EXCHANGE) == 0) {
      return 0;
    }
    if (!cannot_exchange(errno)) return errno;
    if (const int failure = rename_in(parent, swap.folder, journal.aside); failure != 0) return failure;
  }
  return rename_in(parent, swap.staged_folder, swap.folder);
}

// The reverse, for a swap that failed while the process runs.
int take_folder_out(const FileDescriptor& parent, const Journal& journal) {
  const auto& swap = journal.swap;
  if (identity_at(parent, swap.folder) != journal.staged) return 0;
  if (exists_at(parent, swap.staged_folder)) {
    return ::renameat2(parent.get(), swap.staged_folder.c_str(), parent.get(), swap.folder.c_str(), RENAME_EXCHANGE) == 0
               ? 0
               : errno;
  }
  if (const int failure = rename_in(parent, swap.folder, swap.staged_folder); failure != 0) return failure;
  return exists_at(parent, journal.aside) ? rename_in(parent, journal.aside, swap.folder) : 0;
}

int sync_folder(const FileDescriptor& parent) { return ::fsync(parent.get()) == 0 ? 0 : errno; }

int finish(const FileDescriptor& parent, const Journal& journal) {
  const auto& swap = journal.swap;
  // Until the journal names it, the mark is what lets a later export remove a staged folder that a
  // kill left; put in place, the folder is the author's game and carries no mark.
  unmark_temporary_folder(parent, swap.staged_folder);
  if (const int failure = put_folder_in(parent, journal); failure != 0) return failure;
  if (exists_at(parent, swap.staged_zip)) {
    if (const int failure = rename_in(parent, swap.staged_zip, swap.zip); failure != 0) return failure;
  }
  return sync_folder(parent);
}

// The earlier folder and the journal go once the new game is in place; a removal that fails leaves a
// temporary name for the next export to clear.
void clear_after(const FileDescriptor& parent, const Journal& journal) {
  ::unlinkat(parent.get(), journal_name(journal.swap.folder).c_str(), 0);
  for (const auto* earlier : {&journal.swap.staged_folder, &journal.aside}) {
    if (exists_at(parent, *earlier)) remove_tree_at(parent, *earlier);
  }
}

}  // namespace

Result<std::monostate> swap_in_web_game(const FileDescriptor& parent, const WebSwap& swap) {
  const auto staged = identity_at(parent, swap.staged_folder);
  if (!staged) return os_failure(ENOENT);
  const Journal journal{swap, temporary_name_for(swap.folder), *staged};
  const auto journal_file = journal_name(swap.folder);
  if (const auto written = write_file_atomically_at(parent, journal_file, journal_bytes(journal)); !written) return written;
  if (const int failure = sync_folder(parent); failure != 0) {
    ::unlinkat(parent.get(), journal_file.c_str(), 0);
    return os_failure(failure);
  }
  if (const int failure = finish(parent, journal); failure != 0) {
    // Put back, the journal goes with it; put back only in part, it stays for the next export.
    if (take_folder_out(parent, journal) == 0 && sync_folder(parent) == 0) ::unlinkat(parent.get(), journal_file.c_str(), 0);
    return os_failure(failure);
  }
  clear_after(parent, journal);
  return std::monostate{};
}

Result<std::monostate> finish_interrupted_web_swap(const FileDescriptor& parent, const std::string& folder) {
  const auto journal_file = journal_name(folder);
  FileDescriptor file(::openat(parent.get(), journal_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file.is_open()) return errno == ENOENT ? Result<std::monostate>(std::monostate{}) : os_failure(errno);
  const auto bytes = read_open_file(file, kSettingFileLimit);
  if (!bytes) return Error{bytes.error()};
  const auto journal = parse_journal(folder, bytes.value());
  // A journal of no swap of ours is not acted on.
  if (!journal) return std::monostate{};
  const bool staged_gone = identity_at(parent, folder) != journal->staged &&
                           identity_at(parent, journal->swap.staged_folder) != journal->staged;
  if (staged_gone) {
    // Nothing left to put in place (someone removed it): the earlier game stays, whole.
    if (!exists_at(parent, folder) && exists_at(parent, journal->aside)) {
      if (const int failure = rename_in(parent, journal->aside, folder); failure != 0) return os_failure(failure);
    }
    if (exists_at(parent, journal->swap.staged_zip)) remove_tree_at(parent, journal->swap.staged_zip);
    ::unlinkat(parent.get(), journal_file.c_str(), 0);
    return std::monostate{};
  }
  if (const int failure = finish(parent, *journal); failure != 0) return os_failure(failure);
  clear_after(parent, *journal);
  return std::monostate{};
}

bool web_swap_pending(const FileDescriptor& parent, const std::string& folder) {
  return exists_at(parent, journal_name(folder));
}

}  // namespace pokira
