/*
 * Saves a group of files as one generation, backing up each regular file it replaces. All paths
 * are resolved first, then the save is marked begun, each file is backed up and written in turn,
 * and the save is marked finished. Folders are reached through descriptors opened below the
 * confined root and kept for the whole save. An error returns at once: files already written stay
 * so, and the finish mark is not set.
 */
#include "project_file_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "backups.hpp"
#include "confined_root.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "os_error.hpp"
#include "paths.hpp"
#include "temporary_name.hpp"

namespace pokira {
namespace {

// The open folders of one save, each opened once, by its path relative to the root.
class SaveFolders {
 public:
  explicit SaveFolders(const ConfinedRoot& root) : root_(root) {}

  // Every folder on the way is a real folder of the project, made when missing; a link among them
  // would write, and back up, wherever it leads.
  Result<const FileDescriptor*> open(const std::filesystem::path& relative) {
    // The pointer stays good while more folders are opened, since a std::map does not move its
    // entries on insertion. save_project relies on this: it holds the target's folder while
    // opening the backup's.
    if (const auto found = folders_.find(relative); found != folders_.end()) return &found->second;
    auto folder = root_.open_folder(relative, true);
    if (!folder) return Error{folder.error()};
    return &folders_.emplace(relative, std::move(folder.value())).first->second;
  }

  // What an interrupted save of an earlier run left beside the files goes now, before it is exported.
  void remove_stale_temporaries() const {
    // This covers the folders this save opened, those of the backup run included, and no others.
    for (const auto& [relative, folder] : folders_) pokira::remove_stale_temporaries(folder);
  }

 private:
  const ConfinedRoot& root_;
  std::map<std::filesystem::path, FileDescriptor> folders_;
};

}  // namespace

Result<ProjectSave> save_project(const std::filesystem::path& base, const std::vector<ProjectFileText>& files,
                                 std::time_t now, SavedBy by) {
  std::vector<std::filesystem::path> relatives;
  for (const auto& file : files) {
    const auto target = confined_join(base, file.path);
    if (!target) return Error{target.error()};
    // Kept in step with files, so one index serves both. With base "/p", the target
    // "/p/scenes/a.json" is stored as "scenes/a.json", the form the root's calls take.
    relatives.push_back(target.value().lexically_relative(base));
  }

  std::error_code error;
  if (std::filesystem::create_directories(base, error); error) return Error{os_error_text(error)};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  ProjectSave save{saved_generation(root.value()) + 1, {}};
  // Must come before the first write, so that a save cut short is left begun but not finished.
  if (auto begun = begin_project_save(root.value(), save.generation, files); !begun) return Error{begun.error()};

  SaveFolders folders(root.value());
  // Stays empty until a file is about to be replaced; a save of new files alone reserves no backup
  // run.
  std::optional<std::filesystem::path> run;
  for (std::size_t index = 0; index < files.size(); ++index) {
    const auto& relative = relatives[index];
    const auto name = relative.filename().native();
    const auto folder = folders.open(relative.parent_path());
    if (!folder) return Error{folder.error()};

    struct stat existing {};
    // Looks at the name itself without following a link, so a link is refused below instead of
    // passing for its target.
    if (::fstatat(folder.value()->get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
      // Replacing a link or a pipe would back up what lies behind it, perhaps outside the project.
      if (!S_ISREG(existing.st_mode)) return Error{std::string(kNotRegularFileText) + ": " + files[index].path};
      if (!run) {
        auto reserved = reserve_backup_run(root.value(), now);
        if (!reserved) return Error{reserved.error()};
        run = reserved.value();
        if (by == SavedBy::Autosave) {
          const auto run_folder = folders.open(*run);
          if (!run_folder) return Error{run_folder.error()};
          // The mark is written once, before the first copy, so an autosave's run holds no backup
          // without it. Its name says everything; the file is empty.
          if (const auto marked = write_file_atomically_at(*run_folder.value(), kAutosaveMark, ""); !marked) {
            return Error{marked.error()};
          }
        }
      }
      // The run repeats the project's layout: "scenes/wheel.json" is copied to "scenes/wheel.json"
      // below the run. The copy must succeed before the write further down, or the old text would
      // be lost.
      const auto backup = folders.open(*run / relative.parent_path());
      if (!backup) return Error{backup.error()};
      const auto source = root.value().open_file(relative);
      if (!source) return Error{source.error()};
      if (const auto copied = copy_file_atomically_at(source.value(), *backup.value(), name); !copied) {
        return Error{copied.error()};
      }
    } else if (errno != ENOENT) {
      // ENOENT means a new file with nothing to back up. After any other error an existing file
      // might be replaced without a copy, so the save stops.
      return os_failure(errno);
    }
    if (const auto written = write_file_atomically_at(*folder.value(), name, files[index].text); !written) {
      return Error{written.error()};
    }
  }
  folders.remove_stale_temporaries();
  if (auto finished = finish_project_save(root.value(), save.generation); !finished) return Error{finished.error()};
  if (run) save.run = run->filename().native();
  return save;
}

Result<std::string> save_project_file(const std::filesystem::path& base, std::string_view relative_path,
                                      std::string_view contents, std::time_t now) {
  const auto saved = save_project(base, {{std::string(relative_path), std::string(contents)}}, now);
  if (!saved) return Error{saved.error()};
  // The same path already passed this check inside save_project, so the value is taken without
  // testing it again.
  return path_text(confined_join(base, relative_path).value());
}

}  // namespace pokira
