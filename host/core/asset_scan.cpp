#include "asset_scan.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "file_extension.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "json_quote.hpp"
#include "paths.hpp"
#include "text_join.hpp"

namespace pokira {
namespace {

constexpr std::size_t png_header_size = 24;

std::uint32_t big_endian_at(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
  }
  return value;
}

// The signature and the IHDR chunk that every PNG starts with; the size follows in the chunk.
bool is_png_header(std::string_view bytes) {
  return bytes.size() >= png_header_size && bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n" && bytes.substr(12, 4) == "IHDR";
}

bool is_png_name(const std::filesystem::path& file) {
  const auto& extension = file.extension().native();
  return extension.size() == 4 && ascii_lowercase(extension) == ".png";
}

// For a file at assets/REL, REL being prefix (its folder below assets, "" or "kiln/") and its name.
ManifestRecord record_for(const std::string& prefix, const std::string& file_name) {
  ManifestRecord record;
  const auto relative = prefix + file_name;
  record.id = relative.substr(0, relative.size() - 4);
  const auto slash = record.id.find('/');
  record.scene = slash == std::string::npos ? std::string() : record.id.substr(0, slash);
  record.name = file_name.substr(0, file_name.size() - 4);
  record.src = "assets/" + relative;
  return record;
}

void add_picture(const std::filesystem::path& file, ManifestRecord record, std::vector<ManifestRecord>& records,
                 std::vector<std::string>& skipped) {
  // Only the first 24 bytes decide; reading the rest would give the same answer slower.
  const auto header = read_file_start(file, png_header_size);
  if (!header) {
    skipped.push_back(path_text(file) + ": " + header.error());
    return;
  }
  if (!is_png_header(header.value())) {
    skipped.push_back("PNG として読めません: " + path_text(file));
    return;
  }
  record.w = big_endian_at(header.value(), 16);
  record.h = big_endian_at(header.value(), 20);
  records.push_back(std::move(record));
}

Result<std::vector<FontRecord>> list_fonts(const std::filesystem::path& fonts_folder) {
  std::vector<FontRecord> fonts;
  std::error_code error;
  if (!std::filesystem::is_directory(fonts_folder, error)) return fonts;
  const auto entries = sorted_folder_entries(fonts_folder);
  if (!entries) return Error{path_text(fonts_folder) + ": " + entries.error()};
  for (const auto& entry : entries.value()) {
    if (!entry.is_regular_file(error)) continue;
    if (!has_extension_among(entry.path().native(), {"woff2", "woff", "ttf", "otf"})) continue;
    const auto file_name = path_text(entry.path().filename());
    fonts.push_back({path_text(entry.path().stem()), "fonts/" + file_name});
  }
  return fonts;
}

}  // namespace

Result<std::monostate> scan_assets(const std::filesystem::path& assets_folder,
                                   const std::filesystem::path& current_folder, std::vector<ManifestRecord>& records,
                                   std::vector<std::string>& skipped) {
  const auto folder = current_folder.lexically_relative(assets_folder);
  if (folder.empty() || *folder.begin() == "..") return Error{"素材フォルダの外にあります: " + path_text(current_folder)};
  const std::string prefix = folder == "." ? std::string() : path_text(folder) + "/";

  const auto entries = sorted_folder_entries(current_folder);
  if (!entries) return Error{path_text(current_folder) + ": " + entries.error()};
  for (const auto& entry : entries.value()) {
    if (is_hidden_name(entry.path())) continue;
    std::error_code error;
    if (entry.is_directory(error)) {
      const auto scanned = scan_assets(assets_folder, entry.path(), records, skipped);
      if (!scanned) return scanned;
    } else if (entry.is_regular_file(error)) {
      const auto file_name = path_text(entry.path().filename());
      if (!is_png_name(entry.path())) {
        skipped.push_back(file_name);
        continue;
      }
      add_picture(entry.path(), record_for(prefix, file_name), records, skipped);
    }
  }
  return std::monostate{};
}

std::string manifest_text(const std::vector<ManifestRecord>& records) {
  std::string text = "[\n";
  for (const auto& record : records) {
    if (&record != &records.front()) text += ",\n";
    text += "  {\n    \"id\": ";
    text += json_quote(record.id);
    text += ",\n    \"scene\": ";
    text += json_quote(record.scene);
    text += ",\n    \"name\": ";
    text += json_quote(record.name);
    text += ",\n    \"src\": ";
    text += json_quote(record.src);
    text += ",\n    \"w\": ";
    text += std::to_string(record.w);
    text += ",\n    \"h\": ";
    text += std::to_string(record.h);
    text += "\n  }";
  }
  return text + "\n]\n";
}

std::string fonts_text(const std::vector<FontRecord>& records) {
  if (records.empty()) return "[]\n";
  std::string text = "[\n";
  for (const auto& record : records) {
    if (&record != &records.front()) text += ",\n";
    text += "  {\n    \"family\": " + json_quote(record.family) + ",\n    \"src\": " + json_quote(record.src) + "\n  }";
  }
  return text + "\n]\n";
}

Result<std::string> rescan_assets(const std::filesystem::path& base, std::ostream& log) {
  const auto assets_folder = base / "assets";
  std::error_code error;
  if (!std::filesystem::is_directory(assets_folder, error)) {
    return Error{"素材フォルダがありません: " + path_text(assets_folder)};
  }
  std::vector<ManifestRecord> records;
  std::vector<std::string> skipped;
  const auto scanned = scan_assets(assets_folder, assets_folder, records, skipped);
  if (!scanned) return Error{scanned.error()};
  std::stable_sort(records.begin(), records.end(),
                   [](const ManifestRecord& left, const ManifestRecord& right) { return left.id < right.id; });

  auto manifest = manifest_text(records);
  if (const auto written = write_file_atomically(base / "manifest.json", manifest); !written) {
    return Error{"manifest.json を書けません: " + written.error()};
  }
  const auto fonts = list_fonts(base / "fonts");
  if (!fonts) return Error{fonts.error()};
  if (const auto written = write_file_atomically(base / "fonts.json", fonts_text(fonts.value())); !written) {
    return Error{"fonts.json を書けません: " + written.error()};
  }
  if (!skipped.empty()) log << "素材の走査で飛ばしたもの: " << join_texts(skipped, " / ") << std::endl;
  return manifest;
}

}  // namespace pokira
