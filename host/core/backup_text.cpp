#include "backup_text.hpp"

#include "backups.hpp"
#include "confined_root.hpp"
#include "file_write.hpp"
#include "paths.hpp"

namespace pokira {

Result<std::string> keep_text_as_backup(const std::filesystem::path& base, std::string_view relative_path,
                                        std::string_view contents, std::time_t now) {
  const auto target = confined_join(base, relative_path);
  if (!target) return Error{target.error()};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto relative = target.value().lexically_relative(base);
  // A run of its own, so that it never replaces the backup of a save made in the same second.
  const auto reserved = reserve_backup_run(root.value(), now);
  if (!reserved) return Error{reserved.error()};
  const auto run = reserved.value();
  // Every folder on the way is a real folder of the project, as for the backups a save makes.
  const auto folder = root.value().open_folder(run / relative.parent_path(), true);
  if (!folder) return Error{folder.error()};
  if (const auto written = write_file_atomically_at(folder.value(), relative.filename().native(), contents); !written) {
    return Error{written.error()};
  }
  return path_text(base / run / relative);
}

}  // namespace pokira
