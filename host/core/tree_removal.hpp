#pragma once

#include <string>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// Removes name in the open folder with everything below it. Links are removed as links and never
// followed, so the removal cannot reach outside the folder whatever lies inside it. The failure
// carries the operating system's error text alone.
Result<std::monostate> remove_tree_at(const FileDescriptor& folder, const std::string& name);

}  // namespace pokira
