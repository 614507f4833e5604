#pragma once

#include <string_view>

namespace pokira {

// What lies in a project folder but is not game data: the studio's own ".pokira" folder (backups,
// the recovery journal), the host's temporary files, a "tools" folder, the play-through "recordings", and notes, tables, scripts
// and source maps (csv, mjs, md, ts, map in any case).
bool is_excluded(std::string_view name, bool is_folder);

}  // namespace pokira
