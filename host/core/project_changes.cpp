/*
 * Decides which file changes matter to the studio, tells the host's own writes from those of
 * others, and gathers the rest for the page. change_kind sorts a path by its top folder and
 * extension, OwnWrites compares content hashes under a mutex, and ChangeBatch merges kinds until
 * take empties it. ChangeBatch has no lock of its own.
 */
#include "project_changes.hpp"

#include <algorithm>
#include <functional>

#include "audio_files.hpp"
#include "file_extension.hpp"
#include "utf8_text.hpp"

namespace pokira {

namespace {

constexpr std::string_view kFontExtensions[] = {"woff2", "woff", "ttf", "otf"};

bool any_part_hidden(std::string_view relative) {
  for (std::size_t start = 0; start <= relative.size();) {
    const auto end = std::min(relative.find('/', start), relative.size());
    // The length test skips empty segments and keeps the index inside the text when the path ends
    // in a slash.
    if (end > start && relative[start] == '.') return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

ChangeKind change_kind(const std::string& relative) {
  if (relative.empty() || any_part_hidden(relative) || !is_valid_utf8(relative)) return ChangeKind::Ignored;
  const auto slash = relative.find('/');
  const auto top = relative.substr(0, slash);
  const auto extension = ascii_lowercase(extension_of(relative));
  // Without a slash, top is the whole name, so files in the project folder itself are settled
  // here.
  if (slash == std::string::npos) return relative == "project.json" ? ChangeKind::Document : ChangeKind::Ignored;
  if (top == "assets") return extension == "png" ? ChangeKind::Picture : ChangeKind::Ignored;
  if (top == "audio") return is_audio_name(relative) ? ChangeKind::Sound : ChangeKind::Ignored;
  // Fonts and scenes count just one level down: "fonts/a.woff2" is a font, "fonts/old/a.woff2" is
  // ignored.
  const bool direct = relative.find('/', slash + 1) == std::string::npos;
  if (top == "fonts" && direct) {
    return std::find(std::begin(kFontExtensions), std::end(kFontExtensions), extension) != std::end(kFontExtensions)
               ? ChangeKind::Font
               : ChangeKind::Ignored;
  }
  if (top == "scenes" && direct && extension == "json") return ChangeKind::Document;
  return ChangeKind::Ignored;
}

void OwnWrites::wrote(const std::filesystem::path& file, std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  // The normalized path is the key, so "a/./b" and "a/b" share an entry; a later write replaces
  // the earlier hash.
  hashes_[file.lexically_normal()] = std::hash<std::string_view>{}(bytes);
}

bool OwnWrites::holds_own(const std::filesystem::path& file, std::string_view bytes) const {
  const std::lock_guard lock(mutex_);
  const auto found = hashes_.find(file.lexically_normal());
  return found != hashes_.end() && found->second == std::hash<std::string_view>{}(bytes);
}

bool OwnWrites::busy() const {
  const std::lock_guard lock(mutex_);
  return writing_ > 0;
}

void OwnWrites::begin() {
  const std::lock_guard lock(mutex_);
  // A count rather than a flag, because commands may overlap: busy stays true until the last
  // Writing is gone.
  ++writing_;
}

void OwnWrites::end() {
  const std::lock_guard lock(mutex_);
  --writing_;
}

void ChangeBatch::add(ChangeKind kind, const std::string& relative) {
  // Ignored files must not enter kinds_, or empty would report a batch with nothing in it.
  if (kind == ChangeKind::Ignored) return;
  kinds_.insert(kind);
  if (kind == ChangeKind::Document) documents_.insert(relative);
}

nlohmann::ordered_json ChangeBatch::take() {
  // The batch copies the paths before the sets are cleared. Documents are listed once each, in
  // sorted order, however often they changed.
  nlohmann::ordered_json batch{{"pictures", kinds_.count(ChangeKind::Picture) > 0},
                               {"fonts", kinds_.count(ChangeKind::Font) > 0},
                               {"sounds", kinds_.count(ChangeKind::Sound) > 0},
                               {"documents", documents_}};
  kinds_.clear();
  documents_.clear();
  return batch;
}

}  // namespace pokira
