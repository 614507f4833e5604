#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "result.hpp"

namespace pokira {

// Files the studio keeps by name in one folder of the project, NAME.json each: the play-through
// recordings in "recordings" (beside the game data, never exported) and the play snapshots in
// ".pokira/snapshots". A name is one plain file name without its ".json": not empty, no folder
// separators, nothing hidden, at most 200 bytes; anything else is refused with kBadFileNameText.
inline constexpr const char kBadFileNameText[] = "その名前は使えません（/ や \\ を含まず、. で始まらない名前にしてください）";

std::filesystem::path recordings_folder();
std::filesystem::path snapshots_folder();

// The names in folder, sorted byte-wise; none when the folder is missing.
Result<std::vector<std::string>> list_named_files(const std::filesystem::path& base, const std::filesystem::path& folder);

Result<std::string> read_named_file(const std::filesystem::path& base, const std::filesystem::path& folder, std::string_view name);

// Written atomically; the folder is made when missing.
Result<std::monostate> write_named_file(const std::filesystem::path& base, const std::filesystem::path& folder,
                                        std::string_view name, std::string_view text);

Result<std::monostate> delete_named_file(const std::filesystem::path& base, const std::filesystem::path& folder, std::string_view name);

// Never replaces a file of the new name.
Result<std::monostate> rename_named_file(const std::filesystem::path& base, const std::filesystem::path& folder,
                                         std::string_view from, std::string_view to);

}  // namespace pokira
