#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "result.hpp"

namespace pokira {

// The extensions offered as sounds (any ASCII case).
inline constexpr const char* kAudioExtensions[] = {"wav", "ogg", "mp3", "m4a", "flac"};

// Whether the file name has one of those extensions.
bool is_audio_name(const std::filesystem::path& file);

// Every sound file below base/"audio" as its path relative to base ("audio/se/click.wav"),
// sorted byte-wise. Hidden names are passed over; what cannot be listed contributes nothing. Sound
// names that are links out of the project, to folders or to anything but a regular file are
// named in one line on log.
std::vector<std::string> list_audio(const std::filesystem::path& base, std::ostream& log);

// Copies picked into base/"audio" without replacing anything: a taken name gets "_2", "_3", …
// after its stem. The result is "audio/" + the stored file name.
Result<std::string> import_audio_file(const std::filesystem::path& base, const std::filesystem::path& picked);

}  // namespace pokira
