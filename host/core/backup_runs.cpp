/*
 * Lists the backup runs of a project and reads single files out of them. Listing walks each run
 * folder recursively and collects files and failures into one BackupRun, so an unreadable folder
 * costs an entry in that run and not the whole list. Reading checks the run name and the file path
 * separately, then goes through the confined root with a size limit.
 */
#include "backup_runs.hpp"

#include <algorithm>
#include <cctype>

#include "backups.hpp"
#include "confined_root.hpp"
#include "paths.hpp"
#include "project_file_save.hpp"

namespace pokira {
namespace {

// Documents are small; a file past this in a backup is not one the studio wrote.
constexpr std::uint64_t kBackupFileLimit = 64ull << 20;
// The run folder itself has depth 0, so files are listed down to 16 folders below it; deeper ones
// are left out without a note.
constexpr int kDepthLimit = 16;

// Reads the digits a name starts with: "1700000000.001" gives 1700000000, "old" gives nothing.
// Stopping at 18 digits keeps std::stoll within the range of long long, so it cannot throw.
std::optional<long long> leading_seconds(const std::string& name) {
  std::size_t digits = 0;
  while (digits < name.size() && digits < 18 && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  if (digits == 0) return std::nullopt;
  return std::stoll(name.substr(0, digits));
}

void list_files(const ConfinedRoot& root, const std::filesystem::path& run, const std::filesystem::path& below, int depth,
                BackupRun& into) {
  const auto entries = root.list(run / below);
  // For the run folder itself the relative path is empty, so a label stands in for it in the
  // message.
  const auto shown = below.empty() ? std::string("（この版のフォルダ）") : below.generic_string();
  if (!entries) {
    into.unreadable.push_back(shown + ": " + entries.error());
    return;
  }
  for (const auto& entry : entries.value()) {
    const auto path = below / entry.name;
    switch (entry.kind) {
      case ConfinedRoot::Entry::Kind::File:
        // The mark counts only directly in the run folder; a file of that name further down is
        // listed like the others.
        if (below.empty() && entry.name == kAutosaveMark) {
          into.automatic = true;
          break;
        }
        into.files.push_back(path.generic_string());
        break;
      case ConfinedRoot::Entry::Kind::Folder:
        if (depth < kDepthLimit) list_files(root, run, path, depth + 1, into);
        break;
      case ConfinedRoot::Entry::Kind::Skipped:
        into.unreadable.push_back(path.generic_string() + ": " + entry.skip_reason);
        break;
    }
  }
}

// Accepts exactly one path component: ".." or a "/" would lead to another folder, and a null
// character would cut the name short in system calls.
bool is_plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

Result<std::vector<BackupRun>> list_backup_runs(const std::filesystem::path& project) {
  auto root = ConfinedRoot::open(project);
  if (!root) return Error{root.error()};
  std::vector<BackupRun> runs;
  const auto entries = root.value().list(backups_relative());
  // No backups folder yet, or one that is no real folder inside: nothing to show either way.
  if (!entries) return runs;
  for (const auto& entry : entries.value()) {
    if (entry.kind != ConfinedRoot::Entry::Kind::Folder) continue;
    BackupRun run{entry.name.string(), leading_seconds(entry.name.string()), {}, {}, false};
    list_files(root.value(), backups_relative() / entry.name, {}, 0, run);
    std::sort(run.files.begin(), run.files.end());
    runs.push_back(std::move(run));
  }
  std::sort(runs.begin(), runs.end(), [](const BackupRun& a, const BackupRun& b) {
    // Runs without a time count as -1 and come last, as parsed times are never negative. Within
    // one second the higher name leads: "1700000000.001" before "1700000000".
    if (a.time != b.time) return a.time.value_or(-1) > b.time.value_or(-1);
    return a.name > b.name;
  });
  return runs;
}

nlohmann::ordered_json backup_runs_json(const std::vector<BackupRun>& runs) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& run : runs) {
    list.push_back({{"name", run.name},
                    {"time", run.time ? nlohmann::ordered_json(*run.time) : nlohmann::ordered_json(nullptr)},
                    {"files", run.files},
                    {"unreadable", run.unreadable},
                    {"automatic", run.automatic}});
  }
  return list;
}

Result<std::string> read_backup_file(const std::filesystem::path& project, const std::string& run, const std::string& relative) {
  // confined_join gets the run as part of its base and judges only relative, so the run name needs
  // this check of its own.
  if (!is_plain_name(run)) return Error{"以前の版の名前が正しくありません: " + run};
  const auto inside = confined_join(backups_relative() / run, relative);
  if (!inside) return Error{inside.error()};
  return read_confined_file(project, inside.value(), kBackupFileLimit);
}

}  // namespace pokira
