#pragma once

#include <cstdint>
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

// Copies the player at template_path to target, replacing it: only the player itself, without the
// studio's pages and the sample that the author's build carries appended (appended_pages.hpp). The
// result is the number of bytes written.
Result<std::uintmax_t> copy_player_template(const std::filesystem::path& template_path,
                                            const std::filesystem::path& target);

}  // namespace pokira
