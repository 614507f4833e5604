/*
 * Finds a picture's format and size from its leading structure, without decoding pixels.
 * picture_header tries the PNG, JPEG and WebP signatures in turn and hands the bytes to the
 * matching reader. The byte helpers do no bounds checks, so each reader must compare its offsets
 * with the length first.
 */
#include "picture_header.hpp"

#include <cstddef>
#include <cstdint>

namespace pokira {
namespace {

std::uint32_t byte_at(std::string_view bytes, std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); }

std::uint32_t big_endian_16(std::string_view bytes, std::size_t offset) {
  return (byte_at(bytes, offset) << 8) | byte_at(bytes, offset + 1);
}

std::uint32_t little_endian(std::string_view bytes, std::size_t offset, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t index = count; index-- > 0;) value = (value << 8) | byte_at(bytes, offset + index);
  return value;
}

// The frame header (SOF0–SOF15 but for the table markers C4, C8, CC) holds the size; the segments
// before it are stepped over by their lengths.
std::optional<PngSize> jpeg_size(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byte_at(bytes, at) != 0xFF) return std::nullopt;
    const auto marker = byte_at(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      // Extra FF bytes may stand before a marker; moving one byte lets the next FF serve as the
      // marker's lead.
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
      at += 2;
      continue;
    }
    const auto length = big_endian_16(bytes, at + 2);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The length counts its own two bytes, one of precision, two of height and two of width, 7
      // in all, which end at offset 9 from the marker.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      // JPEG stores the height before the width, hence the higher offset first.
      return PngSize{big_endian_16(bytes, at + 7), big_endian_16(bytes, at + 5)};
    }
    // The length leaves out the two marker bytes: a segment of length 16 moves on by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

// The first chunk after "RIFF….WEBP" holds the size: lossy "VP8 ", lossless "VP8L" or extended "VP8X".
std::optional<PngSize> webp_size(std::string_view bytes) {
  // 30 bytes cover the farthest field read below, the VP8X height at offsets 27 to 29.
  if (bytes.size() < 30) return std::nullopt;
  const auto chunk = bytes.substr(12, 4);
  if (chunk == "VP8 ") {
    if (bytes.substr(23, 3) != "\x9D\x01\x2A") return std::nullopt;
    // The low 14 bits are the size; the two above them are a scaling hint.
    return PngSize{little_endian(bytes, 26, 2) & 0x3FFF, little_endian(bytes, 28, 2) & 0x3FFF};
  }
  if (chunk == "VP8L") {
    if (byte_at(bytes, 20) != 0x2F) return std::nullopt;
    const auto bits = little_endian(bytes, 21, 4);
    // Width and height are packed as 14 bits each, stored less one: 799 means 800.
    return PngSize{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
  }
  if (chunk == "VP8X") return PngSize{little_endian(bytes, 24, 3) + 1, little_endian(bytes, 27, 3) + 1};
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> picture_header(std::string_view bytes) {
  if (const auto size = png_size(bytes)) return PictureHeader{PictureFormat::Png, *size};
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") {
    if (const auto size = jpeg_size(bytes)) return PictureHeader{PictureFormat::Jpeg, *size};
    return std::nullopt;
  }
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") {
    if (const auto size = webp_size(bytes)) return PictureHeader{PictureFormat::Webp, *size};
  }
  return std::nullopt;
}

}  // namespace pokira
