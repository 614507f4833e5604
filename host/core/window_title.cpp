/*
 * Builds the window's title from the project the context resolves to, and decides whether the
 * page's own title is to replace it.
 */
#include "window_title.hpp"

#include "pak_mode.hpp"
#include "paths.hpp"
#include "project_root.hpp"

namespace pokira {

std::string window_title(const HostContext& context) {
  const std::optional<std::filesystem::path> project = resolve_project_root(context);
  if (!project) return "Pokira Studio — プロジェクト未選択";
  return "Pokira Studio — " + display_path(*project);
}

bool window_follows_page_title(const HostContext& context) {
  if (is_pak_mode(context.exe_folder())) return true;
  const std::optional<std::filesystem::path> project = resolve_project_root(context);
  // Without a project this is false, and the host's own title stays.
  return project && display_path(*project) == display_path(context.exe_folder() / "gamedata");
}

}  // namespace pokira
