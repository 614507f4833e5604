#pragma once

#include <string_view>

#include "host_context.hpp"
#include "scheme_response.hpp"

namespace pokira {

// The game being edited or played. Whenever a gamedata.pak lies beside the executable it wins
// over every folder: entries are looked up in its index exactly as stored.
SchemeResponse gamedata_response(const HostContext& context, std::string_view uri_path);

}  // namespace pokira
