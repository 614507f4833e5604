/*
 * Lists the sound files of a project and copies new ones into it. The listing walks the audio
 * folder recursively through a ConfinedRoot and gathers accepted files and passed-over sound names
 * in two lists shared by the whole recursion; the first is sorted and returned, the second becomes
 * a single log line. The import opens the destination folder before it settles on a free name,
 * then writes through that open descriptor.
 */
#include "audio_files.hpp"

#include <algorithm>
#include <system_error>

#include "confined_root.hpp"
#include "file_extension.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "os_error.hpp"
#include "paths.hpp"
#include "text_join.hpp"

namespace pokira {
namespace {

// Compares without a dot and in lower case, as the table is written: "Click.WAV" has to arrive as
// "wav" to match.
bool is_audio_name(const std::filesystem::path& file) {
  const auto extension = ascii_lowercase(extension_of(file.native()));
  return std::any_of(std::begin(kAudioExtensions), std::end(kAudioExtensions),
                     [&](const char* audio) { return extension == audio; });
}

void collect_audio(const ConfinedRoot& root, const std::string& folder, std::vector<std::string>& found,
                   std::vector<std::string>& skipped) {
  auto entries = root.list(folder);
  if (!entries) return;
  sort_by_name(entries.value());
  for (const auto& entry : entries.value()) {
    if (is_hidden_name(entry.name)) continue;
    // Relative to the root, so it serves both as the result and as the folder of the next
    // recursion.
    const auto name = folder + "/" + path_text(entry.name);
    switch (entry.kind) {
      case ConfinedRoot::Entry::Kind::Folder:
        collect_audio(root, name, found, skipped);
        break;
      case ConfinedRoot::Entry::Kind::File:
        if (is_audio_name(entry.name)) found.push_back(name);
        break;
      case ConfinedRoot::Entry::Kind::Skipped:
        // Only names with a sound extension are reported; a skipped folder link called "se" goes
        // unmentioned.
        if (is_audio_name(entry.name)) skipped.push_back(name + ": " + entry.skip_reason);
        break;
    }
  }
}

}  // namespace

std::vector<std::string> list_audio(const std::filesystem::path& base, std::ostream& log) {
  std::vector<std::string> found;
  std::vector<std::string> skipped;
  if (const auto root = ConfinedRoot::open(base)) collect_audio(root.value(), "audio", found, skipped);
  // The walk's own order is not byte-wise over whole paths: it visits folder "a" before "a.wav",
  // yet "audio/a.wav" sorts before "audio/a/x.wav" because "." precedes "/".
  std::sort(found.begin(), found.end());
  if (!skipped.empty()) log << "音源の一覧で飛ばしたもの: " << join_texts(skipped, " / ") << std::endl;
  return found;
}

Result<std::string> import_audio_file(const std::filesystem::path& base, const std::filesystem::path& picked) {
  std::error_code error;
  // ConfinedRoot::open needs an existing folder, so base is made first.
  if (std::filesystem::create_directories(base, error); error) return Error{os_error_text(error)};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  // The sounds folder must be a real folder of the project, or the copy would land where a link leads.
  const auto sounds_folder = root.value().open_folder("audio", true);
  if (!sounds_folder) return Error{sounds_folder.error()};
  const auto sounds = base / "audio";
  const auto file_name = picked.filename();
  if (file_name.empty()) return Error{"ファイル名が取れません"};

  auto target = sounds / file_name;
  if (something_exists_at(target)) {
    const auto stem = file_name.stem().empty() ? std::string("se") : file_name.stem().native();
    const auto extension = file_name.extension().native();
    for (unsigned number = 2; something_exists_at(target); ++number) {
      target = sounds / (stem + "_" + std::to_string(number) + extension);
    }
  }
  // Opened before the copy begins, so a pick that cannot be opened adds no file to the sounds
  // folder.
  const auto source = open_regular_file(picked);
  if (!source) return Error{source.error()};
  if (const auto copied = copy_file_atomically_at(source.value(), sounds_folder.value(), target.filename().native());
      !copied) {
    return Error{copied.error()};
  }
  return "audio/" + path_text(target.filename());
}

}  // namespace pokira
