#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "command_line.hpp"
#include "page_source.hpp"
#include "page_table.hpp"

namespace pokira {

// The export's title when no studio passes one: the project's meta.exeName when it is not blank,
// else meta.title; "" when neither is text (the export then names the game "MyGame"). A
// project.json that is not JSON is refused; one that is missing is left to the export to report.
Result<std::string> export_title(const std::filesystem::path& project);

// The same rule on the text of a project.json; the failure is the JSON reader's message.
Result<std::string> export_title_of(std::string_view project_json);

// Runs the export of the named project (else the one the host would find) without a window:
// each progress step on its own line on out, the result object as JSON last, 0 returned; a
// failure's message on err and 1. A web game takes its player page from pages.
int run_headless_export(const HeadlessExport& request, const std::filesystem::path& exe_folder,
                        const std::optional<std::string>& player_env, const PageSource& pages, std::ostream& out,
                        std::ostream& err);

// The same for this process: the exe folder, POKIRA_PLAYER and the pages the main window would show
// (the external web root, else this executable's own table over the compiled one), on stdout and stderr.
int run_headless_export(const HeadlessExport& request, const PageTable& compiled_pages);

}  // namespace pokira
