/*
 * Runs an export from the command line and picks the title it uses. The title comes from
 * project.json; the run then settles the project, the player template if one is needed, and the
 * title, and hands them to the web or the desktop export. Progress and the final JSON go to one
 * stream, a failure's message to the other.
 */
#include "headless_export.hpp"

#include <iomanip>
#include <iostream>

#include <nlohmann/json.hpp>

#include "appended_pages.hpp"
#include "environment.hpp"
#include "export_game.hpp"
#include "file_read.hpp"
#include "paths.hpp"
#include "player_template.hpp"
#include "project_root.hpp"
#include "utf8_text.hpp"
#include "web_export.hpp"
#include "web_root.hpp"

namespace pokira {
namespace {

// Looks inside "meta" only. A document that is no object, a missing key and a value that is not
// text all give "".
std::string text_at(const nlohmann::json& document, const char* key) {
  if (!document.is_object() || !document.contains("meta") || !document["meta"].is_object()) return {};
  const auto& meta = document["meta"];
  return meta.contains(key) && meta[key].is_string() ? meta[key].get<std::string>() : std::string();
}

}  // namespace

Result<std::string> export_title(const std::filesystem::path& project) {
  const auto bytes = read_whole_file(project / "project.json", kDocumentFileLimit);
  // Every read failure gives "" here, so only a file that was read can be refused for its JSON.
  if (!bytes) return std::string();
  const auto title = export_title_of(bytes.value());
  if (!title) return Error{path_text(project / "project.json") + " の JSON を読めませんでした: " + title.error()};
  return title;
}

Result<std::string> export_title_of(std::string_view project_json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(project_json);
  } catch (const nlohmann::json::exception& error) {
    // Not only parse errors: a number too large for a double ends the reader with out_of_range.
    return Error{error.what()};
  }
  const auto exe_name = text_at(document, "exeName");
  // Trimming only decides whether the name is blank; the name itself is returned with its spaces.
  if (!trim_white_space(exe_name).empty()) return exe_name;
  return text_at(document, "title");
}

int run_headless_export(const HeadlessExport& request, const std::filesystem::path& exe_folder,
                        const std::optional<std::string>& player_env, const PageSource& pages, std::ostream& out,
                        std::ostream& err) {
  // A project named on the command line is taken as it is, so that a mistyped folder fails
  // instead of exporting whichever project the host would otherwise find.
  const auto project = request.project ? std::filesystem::path(*request.project)
                                       : data_root(HostContext(exe_folder, std::nullopt));
  const auto print_step = [&out](const std::string& step, unsigned percent) {
    // setw holds for one output only, so it is set for each step; endl flushes, so a reader on a
    // pipe sees each step as it happens.
    out << std::setw(3) << percent << "% " << step << std::endl;
  };
  // Called on the spot, so that every failure inside returns to the one check below.
  const auto exported = [&]() -> Result<nlohmann::ordered_json> {
    std::optional<std::filesystem::path> player;
    if (request.kind != ExportKind::web) {
      auto found = find_player_template(player_env, exe_folder);
      if (!found) return Error{found.error()};
      player = std::move(found).value();
    }
    const auto title = export_title(project);
    if (!title) return Error{title.error()};
    if (request.kind == ExportKind::web) {
      return export_web_game({project, request.destination, pages, title.value()}, print_step);
    }
    // player is set here: each kind but web has passed the lookup above, which returns on failure.
    return export_game({project, request.destination, *player, title.value(), request.kind == ExportKind::release},
                       print_step);
  }();
  if (!exported) {
    err << exported.error() << std::endl;
    return 1;
  }
  out << exported.value().dump() << std::endl;
  return 0;
}

int run_headless_export(const HeadlessExport& request, const PageTable& compiled_pages) {
  const auto exe_folder = current_exe_folder();
  const auto pages = main_window_pages(find_external_web_root(environment_value("POKIRA_WEBROOT"), exe_folder),
                                       own_page_table(compiled_pages));
  return run_headless_export(request, exe_folder, environment_value("POKIRA_PLAYER"), pages, std::cout, std::cerr);
}

}  // namespace pokira
