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

bool later(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The modification time of name in folder; nothing when it is missing.
std::optional<timespec> modified(const FileDescriptor& folder, const char* name) {
  struct stat info {};
  if (::fstatat(folder.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return info.st_mtim;
}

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
  if (::unlinkat(folder.value().get(), kJournalName, 0) != 0 && errno != ENOENT) return os_failure(errno);
  return std::monostate{};
}

Result<std::optional<std::string>> read_recovery_journal(const std::filesystem::path& base) {
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto folder = root.value().open_folder(recovery_folder());
  if (!folder) return std::optional<std::string>{};
  const auto written = modified(folder.value(), kJournalName);
  if (!written) return std::optional<std::string>{};

  const auto project = root.value().open_folder("");
  if (!project) return Error{project.error()};
  if (const auto document = modified(project.value(), "project.json"); document && !later(*written, *document)) {
    return std::optional<std::string>{};
  }
  if (const auto scenes = root.value().open_folder("scenes")) {
    const auto entries = root.value().list("scenes");
    if (!entries) return Error{entries.error()};
    for (const auto& entry : entries.value()) {
      if (entry.kind != ConfinedRoot::Entry::Kind::File) continue;
      const auto scene = modified(scenes.value(), entry.name.c_str());
      if (scene && !later(*written, *scene)) return std::optional<std::string>{};
    }
  }
  auto text = root.value().read_file(recovery_journal_relative(), kJournalLimit);
  if (!text) return Error{text.error()};
  return std::optional<std::string>{std::move(text.value())};
}

}  // namespace pokira
