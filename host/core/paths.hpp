#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace pokira {

// Decodes %XX escapes byte-wise; a "%" without two hex digits stays as it is.
// The bytes are then read as UTF-8 with invalid sequences replaced by U+FFFD.
std::string percent_decode(std::string_view bytes);

// Joins a project-relative path below base, refusing empty, rooted, drive, network and ".." forms.
// Refusal text: "プロジェクトフォルダの外は扱えません: " + relative.
Result<std::filesystem::path> confined_join(const std::filesystem::path& base, std::string_view relative);

// The canonical absolute path as text, or the path as given when it cannot be made canonical.
// The path of file relative to folder when it lies inside it, both made canonical (so that a file reached
// through a link counts where it really is); nothing when it lies elsewhere or either is missing.
std::optional<std::filesystem::path> path_inside(const std::filesystem::path& file, const std::filesystem::path& folder);

std::string display_path(const std::filesystem::path& path);

// Path text with what is not valid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// The path of the running executable; empty when it cannot be obtained.
std::filesystem::path current_exe_path();

// The folder of the running executable; "." when it cannot be obtained.
std::filesystem::path current_exe_folder();

}  // namespace pokira
