#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "export_progress.hpp"
#include "result.hpp"

namespace pokira {

struct ExportRequest {
  std::filesystem::path project;
  std::filesystem::path destination;
  std::filesystem::path player_template;
  std::string title;
  bool release = false;
};

// Makes a stand-alone game in the destination: the player copied under the game's name, the game
// data as gamedata.pak (release) or a gamedata folder (check build) and the read-me. The result
// is {dest, exe, files, bytes}; a failure ends the export at once with its message.
Result<nlohmann::ordered_json> export_game(const ExportRequest& request, const ExportProgress& progress);

}  // namespace pokira
