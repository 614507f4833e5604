#include "project_file_save.hpp"

#include <system_error>

#include "backups.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "paths.hpp"

namespace pokira {

Result<std::string> save_project_file(const std::filesystem::path& base, std::string_view relative_path,
                                      std::string_view contents, std::time_t now) {
  const auto target = confined_join(base, relative_path);
  if (!target) return Error{target.error()};

  std::error_code error;
  if (something_exists_at(target.value())) {
    const auto backup = backup_run_folder(base, now) / target.value().lexically_relative(base);
    if (std::filesystem::create_directories(backup.parent_path(), error); error) return Error{error.message()};
    if (const auto copied = copy_file_atomically(target.value(), backup); !copied) return Error{copied.error()};
  }
  if (std::filesystem::create_directories(target.value().parent_path(), error); error) return Error{error.message()};
  if (const auto written = write_file_atomically(target.value(), contents); !written) return Error{written.error()};
  return path_text(target.value());
}

}  // namespace pokira
