/*
 * Walks a project's assets folder, takes each PNG's size from its header and writes manifest.json,
 * then lists the fonts folder and writes fonts.json. rescan_assets opens a confined root on the
 * project and hands it to scan_folder, which calls itself for subfolders and add_picture for
 * pictures. Records and skip notes gather in two vectors passed down by reference. A file that
 * cannot be used becomes a note, while a folder that cannot be listed or opened ends the scan with
 * an error.
 */
#include "asset_scan.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "confined_root.hpp"
#include "file_extension.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "json_quote.hpp"
#include "paths.hpp"
#include "png_header.hpp"
#include "text_join.hpp"

namespace pokira {
namespace {

// Accepts any letter case, such as .PNG. The extension is 4 bytes long whenever this says yes, and
// record_for relies on that when it cuts 4 bytes off the name.
bool is_png_name(const std::filesystem::path& file) {
  const auto extension = file.extension().native();
  return extension.size() == 4 && ascii_lowercase(extension) == ".png";
}

// For a file at assets/REL, REL being prefix (its folder below assets, "" or "kiln/") and its name.
ManifestRecord record_for(const std::string& prefix, const std::string& file_name) {
  // With prefix "kiln/" and "pot.png" the id is "kiln/pot", the scene "kiln", the name "pot" and
  // the src "assets/kiln/pot.png". A deeper prefix "kiln/old/" still gives the scene "kiln", and
  // an empty prefix leaves it empty. The width and height are filled in by add_picture.
  ManifestRecord record;
  const auto relative = prefix + file_name;
  record.id = relative.substr(0, relative.size() - 4);
  const auto slash = record.id.find('/');
  record.scene = slash == std::string::npos ? std::string() : record.id.substr(0, slash);
  record.name = file_name.substr(0, file_name.size() - 4);
  record.src = "assets/" + relative;
  return record;
}

// Adds either one record or one note, so a picture never drops out silently. The record comes by
// value and is moved into the list once its size is known.
void add_picture(const ConfinedRoot& root, const FileDescriptor& folder_descriptor, const std::filesystem::path& folder,
                 const ConfinedRoot::Entry& entry, ManifestRecord record, std::vector<ManifestRecord>& records,
                 std::vector<std::string>& skipped) {
  const auto full_path = path_text(root.path() / folder / entry.name);
  const auto opened = root.open_listed_file(folder_descriptor, folder, entry);
  if (!opened) {
    skipped.push_back(full_path + ": " + opened.error());
    return;
  }
  // Only the first 24 bytes decide; reading the rest would give the same answer slower.
  std::string header(png_header_size, '\0');
  const auto filled = read_into(opened.value(), header);
  if (!filled) {
    skipped.push_back(full_path + ": " + filled.error());
    return;
  }
  // A file shorter than the header leaves zero padding at the end; cutting it off lets png_size
  // judge only bytes that were read.
  header.resize(filled.value());
  const auto size = png_size(header);
  if (!size) {
    skipped.push_back("PNG として読めません: " + full_path);
    return;
  }
  record.w = size->width;
  record.h = size->height;
  records.push_back(std::move(record));
}

Result<std::vector<FontRecord>> list_fonts(const ConfinedRoot& root) {
  std::vector<FontRecord> fonts;
  std::error_code error;
  // A project without a fonts folder is normal and gives an empty list; a folder that exists but
  // cannot be listed is an error. The error_code overload keeps the check from throwing.
  if (!std::filesystem::is_directory(root.path() / "fonts", error)) return fonts;
  auto entries = root.list("fonts");
  if (!entries) return Error{path_text(root.path() / "fonts") + ": " + entries.error()};
  sort_by_name(entries.value());
  for (const auto& entry : entries.value()) {
    // Only files directly in fonts count: subfolders and skipped entries are passed over without a
    // note.
    if (entry.kind != ConfinedRoot::Entry::Kind::File) continue;
    if (!has_extension_among(entry.name.native(), {"woff2", "woff", "ttf", "otf"})) continue;
    const auto file_name = path_text(entry.name);
    // The family is the file name without its extension, so kiln.woff2 and kiln.ttf give two
    // records of the family "kiln".
    fonts.push_back({path_text(entry.name.stem()), "fonts/" + file_name});
  }
  return fonts;
}

// Scans assets/prefix, prefix being "" or a folder path ending in "/".
Result<std::monostate> scan_folder(const ConfinedRoot& root, const std::string& prefix,
                                   std::vector<ManifestRecord>& records, std::vector<std::string>& skipped) {
  const auto folder = std::filesystem::path("assets") / prefix;
  auto entries = root.list(folder);
  if (!entries) return Error{path_text(root.path() / folder) + ": " + entries.error()};
  // Opened once for the folder and passed to add_picture for each of its files.
  const auto folder_descriptor = root.open_folder(folder);
  if (!folder_descriptor) return Error{path_text(root.path() / folder) + ": " + folder_descriptor.error()};
  // Sorting makes the order of the skip notes independent of the order in which the file system
  // lists names.
  sort_by_name(entries.value());
  for (const auto& entry : entries.value()) {
    // Hidden files and folders are left out without a note, and a hidden folder is not entered.
    if (is_hidden_name(entry.name)) continue;
    const auto file_name = path_text(entry.name);
    switch (entry.kind) {
      case ConfinedRoot::Entry::Kind::Folder:
        // The trailing slash keeps the prefix in the form that record_for and the next level
        // expect. The first failure travels up through all levels and ends the scan.
        if (const auto scanned = scan_folder(root, prefix + file_name + "/", records, skipped); !scanned) return scanned;
        break;
      case ConfinedRoot::Entry::Kind::File:
        if (!is_png_name(entry.name)) {
          skipped.push_back(file_name);
        } else {
          add_picture(root, folder_descriptor.value(), folder, entry, record_for(prefix, file_name), records, skipped);
        }
        break;
      case ConfinedRoot::Entry::Kind::Skipped:
        // A link that leads out or to a folder, a pipe, a device: said, never read.
        skipped.push_back(path_text(root.path() / folder / entry.name) + ": " + entry.skip_reason);
        break;
    }
  }
  return std::monostate{};
}

}  // namespace

std::string manifest_text(const std::vector<ManifestRecord>& records) {
  std::string text = "[\n";
  for (const auto& record : records) {
    // The comma goes before every record but the first, found by its address, so the loop must run
    // over references and not copies.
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
  // The general path would put an empty line between the brackets, as manifest_text does for an
  // empty list.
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
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{path_text(base) + ": " + root.error()};
  std::vector<ManifestRecord> records;
  std::vector<std::string> skipped;
  const auto scanned = scan_folder(root.value(), "", records, skipped);
  if (!scanned) return Error{scanned.error()};
  // The walk's order is not id order: it can finish folder "a" with "a/c" before it reaches
  // "a-b.png", yet "a-b" sorts first because '-' comes before '/'. Equal ids, as from a.png and
  // a.PNG, keep the walk's order.
  std::stable_sort(records.begin(), records.end(),
                   [](const ManifestRecord& left, const ManifestRecord& right) { return left.id < right.id; });

  auto manifest = manifest_text(records);
  if (const auto written = write_file_atomically(base / "manifest.json", manifest); !written) {
    return Error{"manifest.json を書けません: " + written.error()};
  }
  // The manifest is already replaced at this point, so an error from here on leaves the new
  // manifest.json beside the earlier fonts.json.
  const auto fonts = list_fonts(root.value());
  if (!fonts) return Error{fonts.error()};
  if (const auto written = write_file_atomically(base / "fonts.json", fonts_text(fonts.value())); !written) {
    return Error{"fonts.json を書けません: " + written.error()};
  }
  // Skipped files do not make the scan fail; they are logged once both files are written, and an
  // earlier error returns without them.
  if (!skipped.empty()) log << "素材の走査で飛ばしたもの: " << join_texts(skipped, " / ") << std::endl;
  return manifest;
}

}  // namespace pokira
