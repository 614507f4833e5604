#pragma once

#include <functional>
#include <string>

namespace pokira {

// Receives each step of an export with its percentage (0–100).
using ExportProgress = std::function<void(const std::string& step, unsigned percent)>;

}  // namespace pokira
