// libFuzzer target: the first bytes of a file as the asset scan reads them. A size comes only from
// a real PNG signature and IHDR chunk, and is the big-endian pair the header holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "png_header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view header(reinterpret_cast<const char*>(data), size);
  const auto found = pokira::png_size(header);
  if (!found) return 0;
  if (size < pokira::png_header_size || !header.starts_with("\x89PNG\r\n\x1A\n") || header.substr(12, 4) != "IHDR") {
    std::abort();
  }
  const auto at = [data](std::size_t offset) {
    return std::uint32_t{data[offset]} << 24 | std::uint32_t{data[offset + 1]} << 16 | std::uint32_t{data[offset + 2]} << 8 |
           std::uint32_t{data[offset + 3]};
  };
  if (found->width != at(16) || found->height != at(20)) std::abort();
  return 0;
}
