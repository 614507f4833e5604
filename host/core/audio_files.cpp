#include "audio_files.hpp"

#include <algorithm>
#include <system_error>

#include "file_extension.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

bool is_audio_name(const std::filesystem::path& file) {
  const auto extension = ascii_lowercase(extension_of(file.native()));
  return std::any_of(std::begin(kAudioExtensions), std::end(kAudioExtensions),
                     [&](const char* audio) { return extension == audio; });
}

void collect_audio(const std::filesystem::path& folder, const std::string& relative, std::vector<std::string>& found) {
  const auto entries = sorted_folder_entries(folder);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    if (is_hidden_name(entry.path())) continue;
    const auto name = relative + "/" + path_text(entry.path().filename());
    std::error_code error;
    if (entry.is_directory(error)) {
      collect_audio(entry.path(), name, found);
    } else if (entry.is_regular_file(error) && is_audio_name(entry.path())) {
      found.push_back(name);
    }
  }
}

}  // namespace

std::vector<std::string> list_audio(const std::filesystem::path& base) {
  std::vector<std::string> found;
  collect_audio(base / "audio", "audio", found);
  std::sort(found.begin(), found.end());
  return found;
}

Result<std::string> import_audio_file(const std::filesystem::path& base, const std::filesystem::path& picked) {
  const auto sounds = base / "audio";
  std::error_code error;
  if (std::filesystem::create_directories(sounds, error); error) return Error{error.message()};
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
  if (const auto copied = copy_file_atomically(picked, target); !copied) return Error{copied.error()};
  return "audio/" + path_text(target.filename());
}

}  // namespace pokira
