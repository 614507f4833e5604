#pragma once

#include <string_view>

#include "host_context.hpp"
#include "scheme_response.hpp"

namespace pokira {

// The game being edited or played. Whenever a gamedata.pak lies beside the executable it wins
// over every folder; this build reads no pak, so in pak mode every entry is missing.
SchemeResponse gamedata_response(const HostContext& context, std::string_view uri_path);

}  // namespace pokira
