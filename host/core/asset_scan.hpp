#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "result.hpp"

namespace pokira {

// One picture of the manifest, for a file at assets/REL.
struct ManifestRecord {
  std::string id;     // REL without ".png": "kiln/bg"
  std::string scene;  // id up to its first "/", "" directly in the assets folder
  std::string name;   // file name without extension
  std::string src;    // "assets/" + REL
  std::uint32_t w = 0;
  std::uint32_t h = 0;
};

struct FontRecord {
  std::string family;  // file name without extension
  std::string src;     // "fonts/" + file name
};

std::string manifest_text(const std::vector<ManifestRecord>& records);
std::string fonts_text(const std::vector<FontRecord>& records);

// Rewrites base/"manifest.json" from base/"assets" and base/"fonts.json" from base/"fonts";
// returns the manifest text. Files passed over are named in one line on log, among them links
// that lead out of the project or to a folder, which are never followed.
Result<std::string> rescan_assets(const std::filesystem::path& base, std::ostream& log);

}  // namespace pokira
