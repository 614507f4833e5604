#pragma once

#include <string>
#include <string_view>

#include "result.hpp"

namespace pokira {

// PNG bytes for a picture in any format GdkPixbuf decodes (JPEG, WebP with its loader); the failure
// carries GdkPixbuf's text. Safe to call from a worker thread.
Result<std::string> pixbuf_png(std::string_view bytes);

}  // namespace pokira
