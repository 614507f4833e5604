#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "picture_import.hpp"
#include "result.hpp"

namespace pokira {

struct DroppedImport {
  PictureImport pictures;           // the pictures, with the refusals and notes of every file dropped
  std::vector<std::string> sounds;  // the sounds' paths in the project: "audio/knock.wav"
};

// Takes in files dropped on the studio: a file named like a sound goes to base/"audio" as the sound
// import copies it, once its bytes are those of a sound; one already below base/"audio" is used where
// it is. Everything else is offered as a picture to import_pictures (so that what is neither is refused
// with its name). Sound files are reached as the host's link rule says, like pictures.
Result<DroppedImport> import_dropped_files(const std::filesystem::path& base, const std::string& group,
                                           const std::vector<std::filesystem::path>& dropped,
                                           const PngConverter& to_png, std::ostream& log);

}  // namespace pokira
