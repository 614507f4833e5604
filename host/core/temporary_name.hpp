#pragma once

#include <string>
#include <string_view>

#include "file_descriptor.hpp"

namespace pokira {

// The host writes every file (and the check build's data folder) under a temporary name beside its
// target and renames it into place when complete: "." + target + "." + process id + "." + n + ".tmp".
// A process killed meanwhile leaves such a name behind; the process id in it tells whether its
// writer is still running.
std::string temporary_name_for(std::string_view target_name);

bool is_temporary_name(std::string_view name);

// A temporary name whose writing process has ended.
bool is_stale_temporary_name(std::string_view name);

// Removes the stale temporary files and folders directly in the open folder; failures are left
// for the next try.
void remove_stale_temporaries(const FileDescriptor& folder);

}  // namespace pokira
