#pragma once

#include <filesystem>
#include <string>

namespace pokira {

std::filesystem::path pak_path(const std::filesystem::path& exe_folder);

// A released game carries its data in a pak beside the executable; asked anew each time, so a pak
// placed there while the program runs takes over.
bool is_pak_mode(const std::filesystem::path& exe_folder);

// Why an exported game found no data beside it: no pak, or something else than a file in its place.
std::string missing_game_data_text(const std::filesystem::path& exe_folder);

}  // namespace pokira
