#pragma once

#include <filesystem>

namespace pokira {

std::filesystem::path pak_path(const std::filesystem::path& exe_folder);

// A released game carries its data in a pak beside the executable; asked anew each time, so a pak
// placed there while the program runs takes over.
bool is_pak_mode(const std::filesystem::path& exe_folder);

}  // namespace pokira
