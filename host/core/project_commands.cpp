#include "project_commands.hpp"

#include <system_error>

#include "pak_mode.hpp"
#include "paths.hpp"
#include "project_root.hpp"

namespace pokira {

nlohmann::json project_root(const HostContext& context) {
  const auto root = resolve_project_root(context);
  return root ? nlohmann::json(display_path(*root)) : nlohmann::json(nullptr);
}

nlohmann::json external_assets_root(const HostContext& context) {
  if (is_pak_mode(context.exe_folder())) return path_text(pak_path(context.exe_folder()));
  return project_root(context);
}

bool is_release(const HostContext& context) {
  if (is_pak_mode(context.exe_folder())) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(data_root(context) / ".release", error);
}

}  // namespace pokira
