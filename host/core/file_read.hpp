#pragma once

#include <filesystem>
#include <string>

#include "result.hpp"

namespace pokira {

// The whole file's bytes; the failure carries the operating system's error text alone.
Result<std::string> read_whole_file(const std::filesystem::path& path);

}  // namespace pokira
