#include "project_file_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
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
Result<std::string> save_project_file(const std::filesystem::path& base, std::string_view relative_path,
                                      std::string_view contents, std::time_t now) {
  const auto target = confined_join(base, relative_path);
  if (!target) return Error{target.error()};

  std::error_code error;
  if (std::filesystem::create_directories(base, error); error) return Error{os_error_text(error)};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto relative = target.value().lexically_relative(base);
  const auto name = relative.filename().native();

  // Every folder on the way is a real folder of the project, made when missing; a link among them
  // would write, and back up, wherever it leads.
  const auto folder = root.value().open_folder(relative.parent_path(), true);
  if (!folder) return Error{folder.error()};

  struct stat existing {};
  if (::fstatat(folder.value().get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    // Replacing a link or a pipe would back up what lies behind it, perhaps outside the project.
    if (!S_ISREG(existing.st_mode)) return Error{std::string(kNotRegularFileText) + ": " + std::string(relative_path)};
    const auto run = backup_run_folder(base, now).lexically_relative(base);
    const auto backup = root.value().open_folder(run / relative.parent_path(), true);
    if (!backup) return Error{backup.error()};
    const auto source = root.value().open_file(relative);
    if (!source) return Error{source.error()};
    if (const auto copied = copy_file_atomically_at(source.value(), backup.value(), name); !copied) {
      return Error{copied.error()};
    }
  } else if (errno != ENOENT) {
    return os_failure(errno);
  }
  if (const auto written = write_file_atomically_at(folder.value(), name, contents); !written) {
    return Error{written.error()};
  }
  // What an interrupted save of an earlier run left beside the file goes now, before it is exported.
  remove_stale_temporaries(folder.value());
  return path_text(target.value());
}

}  // namespace pokira
