/*
 * Sorts dropped files by name into sounds, handled one by one in the loop, and pictures, handed
 * over as one batch after it. A refused sound does not stop the others, while a failed picture
 * import fails the whole call. Sound refusals and notes are collected apart and appended to the
 * picture result, so the caller gets one list of each.
 */
#include "dropped_import.hpp"

#include <array>
#include <optional>
#include <span>

#include "audio_files.hpp"
#include "confined_root.hpp"
#include "file_read.hpp"
#include "paths.hpp"
#include "sound_header.hpp"

namespace pokira {
namespace {

// The refusal text for a sound file, or nothing when it may be copied.
std::optional<std::string> sound_refusal(const std::filesystem::path& path) {
  // The parent folder serves as the root, leaving a single name to open below it; a link there
  // counts only when its target is a regular file inside that folder.
  const auto root = ConfinedRoot::open(path.parent_path());
  if (!root) return root.error();
  const auto file = root.value().open_file(path.filename());
  if (!file) return file.error();
  std::array<char, kSoundHeaderBytes> head{};
  const auto read = read_into(file.value(), std::span<char>(head));
  if (!read) return read.error();
  if (!is_sound_header(std::string_view(head.data(), read.value()))) {
    return std::string("音として読めません（取り込めるのは WAV・Ogg・MP3・M4A・FLAC です）");
  }
  return std::nullopt;
}

}  // namespace

Result<DroppedImport> import_dropped_files(const std::filesystem::path& base, const std::string& group,
                                           const std::vector<std::filesystem::path>& dropped,
                                           const PngConverter& to_png, std::ostream& log) {
  std::vector<std::filesystem::path> pictures;
  std::vector<std::string> sounds, refused, notes;
  for (const auto& path : dropped) {
    if (!is_audio_name(path)) {
      pictures.push_back(path);
      continue;
    }
    const auto name = path_text(path.filename());
    // The bytes are checked before the location, so a file already below the project's audio
    // folder is still refused when it holds no sound.
    if (const auto refusal = sound_refusal(path)) {
      refused.push_back(name + ": " + *refusal);
    } else if (const auto own = path_inside(path, base / "audio")) {
      sounds.push_back("audio/" + path_text(own->generic_string()));
      notes.push_back("「" + name + "」はプロジェクトの音なので、その場所のまま使います");
    } else if (const auto sound = import_audio_file(base, path)) {
      sounds.push_back(sound.value());
    } else {
      refused.push_back(name + ": " + sound.error());
    }
  }
  // Called even when no picture was dropped, because its result carries the sounds' refusals and
  // notes.
  auto imported = import_pictures(base, group, pictures, to_png, log);
  if (!imported) return Error{imported.error()};
  auto& result = imported.value();
  result.refused.insert(result.refused.end(), refused.begin(), refused.end());
  result.notes.insert(result.notes.end(), notes.begin(), notes.end());
  return DroppedImport{std::move(result), std::move(sounds)};
}

}  // namespace pokira
