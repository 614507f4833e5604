#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "page_table.hpp"

namespace pokira {

// One file of the pages by its path below the web root ("assets/player.js"); nothing when there
// is no such file.
using PageSource = std::function<std::optional<std::string>(const std::string& path)>;

// The pages the main window shows: those of the external web root when there is one, else the
// built-in table. What the web export ships is then what the author has just played.
PageSource main_window_pages(const std::optional<std::filesystem::path>& web_root, const PageTable& table);

}  // namespace pokira
