#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "result.hpp"

namespace pokira {

// The whole file's bytes; the failure carries the operating system's error text alone.
Result<std::string> read_whole_file(const std::filesystem::path& path);

// Fills destination from the start of the file; the result is how many bytes there were, fewer
// than its size when the file is shorter. Failures as above.
Result<std::size_t> read_file_into(const std::filesystem::path& path, std::span<char> destination);

// At most the first limit bytes of the file (fewer when it is shorter); failures as above.
Result<std::string> read_file_start(const std::filesystem::path& path, std::size_t limit);

}  // namespace pokira
