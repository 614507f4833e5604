/*
 * Checks the PNG signature and the IHDR name, then reads width and height from the 24 bytes. The
 * values are not judged, so zero can come back.
 */
#include "png_header.hpp"

namespace pokira {
namespace {

// The caller must ensure four bytes from offset.
std::uint32_t big_endian_at(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
  }
  return value;
}

}  // namespace

std::optional<PngSize> png_size(std::string_view header) {
  if (header.size() < png_header_size || header.substr(0, 8) != "\x89PNG\r\n\x1A\n" || header.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return PngSize{big_endian_at(header, 16), big_endian_at(header, 20)};
}

}  // namespace pokira
