#include "window_title.hpp"

#include "paths.hpp"
#include "project_root.hpp"

namespace pokira {

std::string window_title(const HostContext& context) {
  const std::optional<std::filesystem::path> project = resolve_project_root(context);
  if (!project) return "Pokira Studio — プロジェクト未選択";
  return "Pokira Studio — " + display_path(*project);
}

}  // namespace pokira
