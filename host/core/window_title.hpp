#pragma once

#include <string>

#include "host_context.hpp"

namespace pokira {

// "Pokira Studio — " and the project folder's display path, or "プロジェクト未選択" without one.
// The shell asks again whenever the page loads, since opening another project reloads the page.
std::string window_title(const HostContext& context);

// An exported game, whose data lies beside the executable (a gamedata.pak or a gamedata folder), is
// titled by the game itself: the window follows the title its page gives once the project is read.
bool window_follows_page_title(const HostContext& context);

}  // namespace pokira
