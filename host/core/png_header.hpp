#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pokira {

// The signature and the IHDR chunk that every PNG starts with, which hold the picture's size.
inline constexpr std::size_t png_header_size = 24;

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size from the first bytes of a file, or nothing when they are not a PNG header.
std::optional<PngSize> png_size(std::string_view header);

}  // namespace pokira
