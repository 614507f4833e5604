#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "export_progress.hpp"
#include "page_source.hpp"
#include "result.hpp"

namespace pokira {

struct WebExportRequest {
  std::filesystem::path project;
  // The folder of the web game; its zip goes beside it, named after it.
  std::filesystem::path destination;
  PageSource pages;
  std::string title;
};

// The path of the zip that goes with a web game's folder: "<folder name>.zip" beside the folder.
std::filesystem::path web_zip_beside(const std::filesystem::path& folder);

// Makes a web game that any browser plays when served over HTTP: in the destination the player page
// (index.html, its scripts, styles and fonts), the game data as a plain gamedata folder and the
// read-me, and beside it a zip of the same folder for game portals. Everything is written aside first
// and put in place only when complete, so a failed export leaves an earlier one as it was and never a
// partial zip under the final name. The result is {dest, zip, files, bytes, zipBytes}.
Result<nlohmann::ordered_json> export_web_game(const WebExportRequest& request, const ExportProgress& progress);

}  // namespace pokira
