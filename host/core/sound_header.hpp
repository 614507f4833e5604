#pragma once

#include <cstddef>
#include <string_view>

namespace pokira {

// How many bytes of a file's start sound_header needs.
inline constexpr std::size_t kSoundHeaderBytes = 12;

// Whether the bytes a file starts with are those of a sound the preview plays: WAV, Ogg, MP3 (with or
// without its ID3 tag), MPEG-4 audio or FLAC. A file named like a sound that holds anything else is
// no sound to take in.
bool is_sound_header(std::string_view head);

}  // namespace pokira
