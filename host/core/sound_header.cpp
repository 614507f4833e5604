#include "sound_header.hpp"

namespace pokira {

bool is_sound_header(std::string_view head) {
  if (head.size() < kSoundHeaderBytes) return false;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(head[at]); };
  if (head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE") return true;
  if (head.substr(0, 4) == "OggS" || head.substr(0, 4) == "fLaC" || head.substr(0, 3) == "ID3") return true;
  if (head.substr(4, 4) == "ftyp") return true;
  // An MPEG audio frame: eleven set sync bits, then a version and layer that are not the reserved ones.
  return byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && (byte(1) & 0x18) != 0x08 && (byte(1) & 0x06) != 0;
}

}  // namespace pokira
