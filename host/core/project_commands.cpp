#include "project_commands.hpp"

#include <system_error>

#include "file_write.hpp"
#include "pak_mode.hpp"
#include "paths.hpp"
#include "project_root.hpp"

namespace pokira {

nlohmann::ordered_json project_root(const HostContext& context) {
  const auto root = resolve_project_root(context);
  return root ? nlohmann::ordered_json(display_path(*root)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json external_assets_root(const HostContext& context) {
  if (is_pak_mode(context.exe_folder())) return path_text(pak_path(context.exe_folder()));
  auto root = project_root(context);
  // An exported game without its data reads from gamedata all the same and is told why there is
  // nothing, rather than playing the built-in sample as if it were the game.
  if (root.is_null() && context.exported_game()) return path_text(pak_path(context.exe_folder()));
  return root;
}

bool is_release(const HostContext& context) {
  if (is_pak_mode(context.exe_folder())) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(data_root(context) / ".release", error);
}

Result<std::string> open_project(HostContext& context, const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / "project.json", error)) {
    return Error{"project.json が見つかりません: " + path_text(folder)};
  }
  set_current_project(context, folder);
  return path_text(folder);
}

Result<std::string> save_report(const HostContext& context, std::string_view text) {
  const auto report = context.exe_folder() / "bench_result.txt";
  if (const auto written = write_file_atomically(report, text); !written) return Error{written.error()};
  return path_text(report);
}

bool is_web_url(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace pokira
