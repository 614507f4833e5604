#include "project_watch.hpp"

#include <system_error>
#include <utility>

#include "file_read.hpp"
#include "paths.hpp"
#include "picture_import.hpp"

namespace pokira {
namespace {

// Long enough for a program's write and rename to settle into one batch, short enough to be felt at once.
constexpr guint kSettleMs = 120;

std::filesystem::path path_of(GFile* file) {
  const GCharPtr path(g_file_get_path(file));
  return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

bool is_real_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory;
}

}  // namespace

ProjectWatch::~ProjectWatch() {
  if (flush_) g_source_remove(flush_);
}

void ProjectWatch::watch(const std::filesystem::path& root) {
  monitors_.clear();
  pending_.clear();
  batch_.take();
  root_ = root;
  add_folder(root, false);
  add_folder(root / "scenes", false);
  add_folder(root / "fonts", false);
  add_folder(root / "assets", true);
  add_folder(root / "audio", true);
}

// Links are never followed, as everywhere the host reads the project.
void ProjectWatch::add_folder(const std::filesystem::path& folder, bool below) {
  if (!is_real_folder(folder)) return;
  GObjectPtr<GFile> file(g_file_new_for_path(folder.c_str()));
  GFileMonitor* monitor = g_file_monitor_directory(file.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
  if (!monitor) return;
  g_signal_connect(monitor, "changed",
                   G_CALLBACK(+[](GFileMonitor*, GFile* changed, GFile* other, GFileMonitorEvent event, gpointer self) {
                     static_cast<ProjectWatch*>(self)->changed(changed, other, event);
                   }),
                   this);
  monitors_.emplace_back(monitor);
  if (!below) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto name = entry.path().filename().native();
    if (!name.empty() && name[0] != '.' && is_real_folder(entry.path())) add_folder(entry.path(), true);
  }
}

void ProjectWatch::changed(GFile* file, GFile* other, GFileMonitorEvent event) {
  switch (event) {
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
      note(path_of(file), false);
      break;
    case G_FILE_MONITOR_EVENT_DELETED:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
      note(path_of(file), true);
      break;
    case G_FILE_MONITOR_EVENT_RENAMED:
      note(path_of(file), true);
      if (other) note(path_of(other), false);
      break;
    default:
      return;
  }
  if (!pending_.empty() && !flush_) {
    flush_ = g_timeout_add(kSettleMs, [](gpointer self) -> gboolean {
      auto& watch = *static_cast<ProjectWatch*>(self);
      // A command still writing has not yet said which of these files are its own.
      if (watch.own_.busy()) return G_SOURCE_CONTINUE;
      watch.flush_ = 0;
      watch.flush();
      return G_SOURCE_REMOVE;
    }, this);
  }
}

// Read once the writes have settled and the host has noted its own, so that a file the host wrote is
// known by its content however late the command noted it.
void ProjectWatch::flush() {
  for (const auto& [path, gone] : std::exchange(pending_, {})) {
    if (!gone) {
      const auto bytes = read_whole_file(path, kPictureFileLimit);
      if (bytes && own_.holds_own(path, bytes.value())) continue;
    }
    batch_.add(change_kind(path_text(path.lexically_relative(root_).generic_string())),
               path_text(path.lexically_relative(root_).generic_string()));
  }
  if (!batch_.empty()) report_(batch_.take());
}

void ProjectWatch::note(const std::filesystem::path& path, bool gone) {
  if (path.empty()) return;
  const auto relative = path.lexically_relative(root_);
  if (relative.empty() || *relative.begin() == "..") return;
  if (!gone && relative.parent_path().begin() != relative.parent_path().end() && is_real_folder(path)) {
    // A folder made (or moved in) below the pictures or sounds is watched from now on.
    const auto top = *relative.begin();
    if (top == "assets" || top == "audio") add_folder(path, true);
    return;
  }
  if (change_kind(path_text(relative.generic_string())) == ChangeKind::Ignored) return;
  pending_[path] = gone;
}

}  // namespace pokira
