#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace pokira {

// The name the build gives the player; the export copies that file under the game's name.
inline constexpr std::string_view kPlayerBuildName = "pokira-player";

// Where the export looks for the player, in order: what POKIRA_PLAYER names (its folder, or the
// folder itself), the exe folder, and the "release" folder of every "target" folder from the exe
// folder up; never a folder inside "target/debug", whose players are unoptimised.
std::vector<std::filesystem::path> player_template_dirs(const std::optional<std::string>& player_env,
                                                        const std::filesystem::path& exe_folder);

// The first regular file named kPlayerBuildName in those folders, or the message that lists them.
Result<std::filesystem::path> find_player_template(const std::optional<std::string>& player_env,
                                                   const std::filesystem::path& exe_folder);

}  // namespace pokira
