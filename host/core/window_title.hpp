#pragma once

#include <string>

#include "host_context.hpp"

namespace pokira {

// "Pokira Studio — " and the project folder's display path, or "プロジェクト未選択" without one.
// Fixed at start: opening another project later reloads the page, not the title.
std::string window_title(const HostContext& context);

}  // namespace pokira
