#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace pokira {

// The longest side a picture may have: the largest texture the engine draws.
inline constexpr std::uint32_t kPictureSideLimit = 8192;
// A picture file larger than this is refused before it is read.
inline constexpr std::uint64_t kPictureFileLimit = std::uint64_t{64} << 20;

// The extensions offered in the picker's file dialog (any ASCII case); what a file is, is decided by
// its bytes.
inline constexpr const char* kPictureExtensions[] = {"png", "jpg", "jpeg", "webp"};

// Turns the bytes of a JPEG or WebP picture into PNG bytes; the shell decodes with its image library.
using PngConverter = std::function<Result<std::string>(std::string_view bytes)>;

struct ImportedPicture {
  std::string id;    // the manifest id: "wheel/spoke"
  std::string file;  // the name it came under
  std::uint32_t w = 0;
  std::uint32_t h = 0;
};

struct PictureImport {
  std::vector<ImportedPicture> pictures;
  std::vector<std::string> notes;    // what was done that the author did not ask for, one per file
  std::vector<std::string> refused;  // one message per file left out, naming it
  std::string manifest;              // the manifest text after the rescan, when anything came in
};

// Copies the picture files (and the pictures directly inside given folders) into
// base/"assets"/group, never replacing a file: a taken name gets "_2", "_3", … after its stem. Names
// become identifiers (runs of characters other than ASCII letters, digits, "_" and "-" turn into
// one "_"); JPEG and WebP become PNG. A PNG already among the project's pictures is used where it
// is. Files are reached as the host's link rule says, from the folder they lie in; each is written
// whole or not at all. The manifest is rescanned when anything came in. Failures of single files
// are refusals; the result fails only when the group folder cannot be made or the rescan fails.
Result<PictureImport> import_pictures(const std::filesystem::path& base, const std::string& group,
                                      const std::vector<std::filesystem::path>& sources,
                                      const PngConverter& to_png, std::ostream& log);

// The file stem an imported picture is stored under, as the rule above says, with "_" trimmed from
// both ends: "しろ いぬ (2)" becomes "2", "picture" when nothing is left.
std::string picture_stem(std::string_view stem);

}  // namespace pokira
