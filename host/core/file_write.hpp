#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// Replaces the whole file so that a crash or a full disk leaves either the old or the new content,
// never a torn file: the bytes go to a temporary file in the same folder (temporary_name.hpp), are
// synced to disk and then renamed over the target, and the folder is synced so that the rename lasts.
// The failure carries the operating system's error text alone.
Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// Hands the next bytes of a file being written on; false when the system refused them.
using ByteSink = std::function<bool(std::string_view)>;

// The same for content made piece by piece: produce gives each piece to the sink in order. A
// failure of produce is returned as it stands; a refused piece or a failure to create, sync or
// rename carries the operating system's error text alone.
Result<std::monostate> write_file_atomically(const std::filesystem::path& target,
                                             const std::function<Result<std::monostate>(const ByteSink&)>& produce);

// The same for a copy of source, streamed rather than held in memory and keeping the source's
// permission bits. The result is the number of bytes copied.
Result<std::uintmax_t> copy_file_atomically(const std::filesystem::path& source, const std::filesystem::path& target);

// The same for the first length bytes of source (fewer when it ends sooner).
Result<std::uintmax_t> copy_file_head_atomically(const FileDescriptor& source, std::uintmax_t length,
                                                 const std::filesystem::path& target);

// The same for the file name inside an open folder, for callers that reached the folder without
// following links.
Result<std::monostate> write_file_atomically_at(const FileDescriptor& folder, const std::string& name,
                                                std::string_view bytes);
Result<std::uintmax_t> copy_file_atomically_at(const FileDescriptor& source, const FileDescriptor& folder,
                                               const std::string& name);

// Files of a staging folder that nobody reads before it is complete: each is created new (never over
// an existing file) and not synced on its own; flush_staged_files then syncs them all at once, before
// the folder is put in place, for a fraction of the cost of one sync per file.
Result<std::monostate> write_staged_file(const std::filesystem::path& target, std::string_view bytes);
Result<std::uintmax_t> copy_to_staged_file_at(const FileDescriptor& source, const FileDescriptor& folder,
                                              const std::string& name);
Result<std::monostate> flush_staged_files(const std::filesystem::path& folder);

}  // namespace pokira
