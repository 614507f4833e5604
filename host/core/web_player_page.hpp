#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "page_source.hpp"
#include "result.hpp"

namespace pokira {

// The tag by which the player page knows it runs as a web game: its data then lies in the page's
// own gamedata/ folder, and it behaves as a release build.
inline constexpr std::string_view kWebBuildMarker = R"(<meta name="pokira-build" content="web">)";

// The files of the player page, as the pages' "player-files.txt" names them.
Result<std::vector<std::string>> player_page_files(const PageSource& pages);

// The player's index.html marked as a web game's, with more_head added to its head.
Result<std::string> marked_as_web_build(std::string page, std::string_view more_head);

// Writes the player page into folder as a web game: the files that the pages' "player-files.txt"
// names, with the web build's marker in index.html. The result is the number of bytes written; a
// failure carries the message to show.
Result<std::uint64_t> write_web_player_page(const PageSource& pages, const std::filesystem::path& folder);

}  // namespace pokira
