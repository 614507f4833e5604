#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "result.hpp"

namespace pokira {

// Writes a new zip at target holding every folder and file below folder under its path relative to
// it ("/" separated, names marked as UTF-8), so that the archive unpacks to the same tree. Text is
// deflated; pictures, fonts and sounds are stored as they are. progress
// receives the share written so far, 0 to 1. The target must not exist yet; a failure removes what
// was written and carries libzip's or the system's text. The result is the zip's size in bytes.
Result<std::uint64_t> write_folder_zip(const std::filesystem::path& folder, const std::filesystem::path& target,
                                       const std::function<void(double share)>& progress);

}  // namespace pokira
