/*
 * Stores, removes and reads back the journal of unsaved edits in the project's recovery folder.
 * Each call opens the project as a ConfinedRoot first and reaches the folder through it, so
 * nothing is kept between calls. Reading also gathers the save generation and the marker of an
 * unfinished save, which lets the caller judge the journal against both in one step.
 */
#include "recovery_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "confined_root.hpp"
#include "file_write.hpp"
#include "os_error.hpp"

namespace pokira {
namespace {

constexpr char kJournalName[] = "journal.json";
constexpr std::uint64_t kJournalLimit = 256ull * 1024 * 1024;


std::filesystem::path recovery_folder() { return std::filesystem::path(".pokira") / "recovery"; }

}  // namespace

std::filesystem::path recovery_journal_relative() { return recovery_folder() / kJournalName; }

Result<std::monostate> write_recovery_journal(const std::filesystem::path& base, std::string_view text) {
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto folder = root.value().open_folder(recovery_folder(), true);
  if (!folder) return Error{folder.error()};
  return write_file_atomically_at(folder.value(), kJournalName, text);
}

Result<std::monostate> clear_recovery_journal(const std::filesystem::path& base) {
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto folder = root.value().open_folder(recovery_folder());
  if (!folder) return std::monostate{};
  // A journal that is already gone counts as cleared; other unlink errors are reported, since the
  // old edits would still be there at the next open.
  if (::unlinkat(folder.value().get(), kJournalName, 0) != 0 && errno != ENOENT) return os_failure(errno);
  return std::monostate{};
}

Result<RecoveryState> read_recovery_state(const std::filesystem::path& base) {
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  RecoveryState state;
  state.generation = saved_generation(root.value());
  state.interrupted = interrupted_save(root.value());
  if (const auto folder = root.value().open_folder(recovery_folder())) {
    struct stat info {};
    // This check tells a missing journal from an unreadable one. With no entry of that name the
    // state is returned with journal empty, but an entry that exists and cannot be read makes the
    // whole call fail.
    if (::fstatat(folder.value().get(), kJournalName, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      auto text = root.value().read_file(recovery_journal_relative(), kJournalLimit);
      if (!text) return Error{text.error()};
      state.journal = std::move(text.value());
    }
  }
  return state;
}

}  // namespace pokira
