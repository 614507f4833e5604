#pragma once

#include <optional>
#include <string_view>

#include "png_header.hpp"

namespace pokira {

// The picture kinds the studio takes in; only PNG is kept as it is, the others become PNG.
enum class PictureFormat { Png, Jpeg, Webp };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  PngSize size;
};

// The kind and size from a file's bytes, without decoding it, or nothing when the bytes are none of
// the three (or their header is cut short). The size is known before any decoding, so that a picture
// too large for a texture is refused before it fills the memory.
std::optional<PictureHeader> picture_header(std::string_view bytes);

}  // namespace pokira
