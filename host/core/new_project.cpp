/*
 * Lays out a new project on disk and makes it the current one. The check for an existing project
 * runs before anything is created, and the subfolders come before the documents because two of
 * those go into scenes/. The current project is switched last, so after an error the previous one
 * is still current.
 */
#include "new_project.hpp"

#include <array>
#include <string_view>
#include <system_error>

#include "exe_name.hpp"
#include "file_write.hpp"
#include "json_quote.hpp"
#include "os_error.hpp"
#include "paths.hpp"
#include "project_root.hpp"
#include "project_templates.hpp"
#include "utf8_text.hpp"

namespace pokira {

Result<std::string> create_project_folder(HostContext& context, const std::filesystem::path& folder,
                                          const std::string& title) {
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / "project.json", error)) {
    return Error{"ここには既にプロジェクトがあります。\n上書きしないよう、別の（空の）フォルダを選んでください。\n\n" +
                 display_path(folder)};
  }
  if (std::filesystem::create_directories(folder, error); error) return Error{"フォルダを作れません: " + os_error_text(error)};
  for (const char* subfolder : {"assets", "audio", "fonts", "scenes"}) {
    // An existing subfolder is accepted: create_directory then returns false without setting an
    // error, which is why the error is tested and not the return value.
    if (std::filesystem::create_directory(folder / subfolder, error); error) {
      return Error{std::string(subfolder) + "/ を作れません: " + os_error_text(error)};
    }
  }

  const std::string valid_title = to_valid_utf8(title);
  const auto trimmed = trim_white_space(valid_title);
  // This is only a view, so the strings it is taken from must live until the documents are built.
  const std::string_view game_title = trimmed.empty() ? std::string_view("新しい作品") : trimmed;
  const auto title_literal = json_quote(game_title);
  const std::array<std::pair<const char*, std::string>, 5> documents = {{
      {"project.json", project_template(title_literal, json_quote(sanitize_exe_name(game_title)))},
      {"scenes/main.json", main_scene_template()},
      {"scenes/title.json", title_scene_template(title_literal)},
      {"manifest.json", "[]\n"},
      {"fonts.json", "[]\n"},
  }};
  for (const auto& [name, contents] : documents) {
    if (const auto written = write_file_atomically(folder / name, contents); !written) {
      return Error{std::string(name) + " を書けません: " + written.error()};
    }
  }

  set_current_project(context, folder);
  return path_text(folder);
}

}  // namespace pokira
