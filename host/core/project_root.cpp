#include "project_root.hpp"

#include <string>
#include <string_view>
#include <system_error>

#include "file_read.hpp"
#include "file_write.hpp"
#include "paths.hpp"
#include "utf8_text.hpp"

namespace pokira {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::filesystem::path last_project_file(const HostContext& context) {
  return context.exe_folder() / "last_project.txt";
}

std::optional<std::filesystem::path> remembered_project(const HostContext& context) {
  const auto bytes = read_whole_file(last_project_file(context), kSettingFileLimit);
  if (!bytes) return std::nullopt;
  return remembered_project_of(bytes.value());
}

}  // namespace

bool holds_project(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "project.json", error);
}

// Editors on Windows like to add a byte-order mark and a line end; both are tolerated. The file holds
// the folder's real path, which is UTF-8 text unless the folder's name is not.
std::optional<std::filesystem::path> remembered_project_of(std::string_view bytes) {
  while (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  bytes = trim_white_space(bytes);
  if (bytes.empty()) return std::nullopt;
  return std::filesystem::path(bytes);
}

std::optional<std::filesystem::path> resolve_project_root(const HostContext& context) {
  if (const auto current = context.current_project(); current && holds_project(*current)) return *current;
  if (const auto& argument = context.first_arg(); argument && holds_project(*argument)) return *argument;
  if (const auto remembered = remembered_project(context); remembered && holds_project(*remembered)) {
    return remembered;
  }
  if (auto exported = context.exe_folder() / "gamedata"; holds_project(exported)) return exported;
  return std::nullopt;
}

std::filesystem::path data_root(const HostContext& context) {
  return resolve_project_root(context).value_or(context.exe_folder() / "gamedata");
}

void set_current_project(HostContext& context, const std::filesystem::path& folder) {
  std::error_code error;
  auto real = std::filesystem::canonical(folder, error);
  if (error) real = folder;
  // Remembering the project for the next run is a convenience; this run works without it.
  write_file_atomically(last_project_file(context), real.native());
  context.set_current_project(std::move(real));
}

}  // namespace pokira
