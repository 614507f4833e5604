#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <variant>

#include "result.hpp"

namespace pokira {

// A name of the host's own for work in progress beside target: "." + name + "." + process id + "." +
// counter + ".tmp", never the same twice in one process.
std::filesystem::path temporary_path_beside(const std::filesystem::path& target);

// Whether a file name has that form, so that what an interrupted run left behind can be told apart
// from the user's files.
bool is_temporary_name(const std::filesystem::path& name);

// Replaces the whole file so that a crash or a full disk leaves either the old or the new content,
// never a torn file: the bytes go to a temporary file in the same folder, are synced to disk and
// then renamed over the target. The failure carries the operating system's error text alone.
Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// The same for a copy of source, streamed rather than held in memory and keeping the source's
// permission bits. The result is the number of bytes copied.
Result<std::uintmax_t> copy_file_atomically(const std::filesystem::path& source, const std::filesystem::path& target);

// Files of a staging folder that nobody reads before it is complete: each is created new (never over
// an existing file) and not synced on its own; flush_staged_files then syncs them all at once, before
// the folder is put in place, for a fraction of the cost of one sync per file.
Result<std::monostate> write_staged_file(const std::filesystem::path& target, std::string_view bytes);
Result<std::uintmax_t> copy_to_staged_file(const std::filesystem::path& source, const std::filesystem::path& target);
Result<std::monostate> flush_staged_files(const std::filesystem::path& folder);

}  // namespace pokira
