#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// What the host reads whole is held in memory, so every read has a ceiling: past it the read fails
// with a message instead of exhausting memory (a link to /dev/zero, a huge file dropped in a project).
inline constexpr std::uint64_t kServedFileLimit = std::uint64_t{1} << 30;  // a file served to the pages
inline constexpr std::uint64_t kDocumentFileLimit = std::uint64_t{64} << 20;  // project.json read by the host
inline constexpr std::uint64_t kSettingFileLimit = std::uint64_t{64} << 10;   // last_project.txt

// Only regular files are read: a named pipe would block the reader until some writer comes, a
// device would never end.
inline constexpr char kNotRegularFileText[] = "通常のファイルではありません";

// A read whose buffer could not be allocated.
inline constexpr char kOutOfMemoryText[] = "メモリが足りないので読めません";

// "大きすぎて読めません（上限 1024 MiB）" for a limit of 1 GiB.
std::string too_large_text(std::uint64_t limit);

// Opens a regular file for reading without ever blocking on the open; anything else is refused with
// kNotRegularFileText. Failures carry the operating system's error text alone.
Result<FileDescriptor> open_regular_file(const std::filesystem::path& path);

// Opens a folder, for the calls that work relative to it; failures as above.
Result<FileDescriptor> open_folder(const std::filesystem::path& folder);

// The whole content of an open regular file, failing past limit bytes.
Result<std::string> read_open_file(const FileDescriptor& file, std::uint64_t limit);

// The whole content of the regular file at path, failing past limit bytes.
Result<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t limit);

// Fills destination from the file's current position; the result is how many bytes there were,
// fewer than its size when the file is shorter.
Result<std::size_t> read_into(const FileDescriptor& file, std::span<char> destination);

}  // namespace pokira
