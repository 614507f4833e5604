// libFuzzer target: a request URI's path decoded and joined below a data root, as the gamedata and
// webui schemes do. Whatever the page asks for, a path that is not refused stays below the root.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "paths.hpp"
#include "scheme_response.hpp"
#include "utf8_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view uri_path(reinterpret_cast<const char*>(data), size);
  const auto decoded = pokira::request_path(uri_path);
  if (!pokira::is_valid_utf8(decoded)) std::abort();

  const std::filesystem::path root = "/srv/game/data";
  const auto joined = pokira::confined_join(root, decoded);
  if (!joined) return 0;
  const auto& path = joined.value();
  if (path.native().find('\0') != std::string::npos) std::abort();
  if (path != root && !path.native().starts_with(root.native() + "/")) std::abort();
  // Both separators split, so no part may climb or hide a separator a Windows host would honour.
  for (const auto& part : path.lexically_relative(root)) {
    if (part == ".." || part.native().find('\\') != std::string::npos) std::abort();
  }
  return 0;
}
