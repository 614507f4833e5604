/*
 * Copies the files an export takes into a staging folder, reporting progress after each one. The
 * list is collected first, so a refused project leaves no folder behind; then the folders are
 * made, and last the files are copied through open descriptors. A failure midway returns at once
 * and leaves what was already copied in place.
 */
#include "game_files_copy.hpp"

#include <algorithm>
#include <system_error>

#include "file_read.hpp"
#include "game_files.hpp"
#include "os_error.hpp"

namespace pokira {

Result<CopiedGameFiles> copy_game_files(const ConfinedRoot& project, const std::filesystem::path& staging,
                                        const ExportProgress& progress, ProgressSpan span, FileCopyAt copy_file) {
  const std::string failure = "データを写せません: ";
  const auto collected = collect_game_files(project);
  if (!collected) return Error{failure + collected.error()};
  const auto& found = collected.value();
  std::error_code error;
  if (std::filesystem::create_directory(staging, error); error) return Error{failure + os_error_text(error)};
  for (const auto& folder : found.folders) {
    // Makes one level only, which suffices because the list names each parent before its
    // subfolders.
    if (std::filesystem::create_directory(staging / folder, error); error) return Error{failure + os_error_text(error)};
  }
  const auto total = std::max<std::uint64_t>(found.files.size(), 1);
  CopiedGameFiles copied;
  copied.skipped = found.skipped;
  for (const auto& file : found.files) {
    const auto source = project.open_file(file.name);
    if (!source) return Error{failure + file.name + ": " + source.error()};
    const auto target = staging / file.name;
    const auto folder = open_folder(target.parent_path());
    if (!folder) return Error{failure + folder.error()};
    const auto bytes = copy_file(source.value(), folder.value(), target.filename().native());
    if (!bytes) return Error{failure + bytes.error()};
    ++copied.files;
    copied.bytes += bytes.value();
    // With a span of 10 to 50 and three files, the reports are 23, 36 and 50.
    const auto done = span.first + copied.files * (span.last - span.first) / total;
    progress("データを写しています", static_cast<unsigned>(std::min<std::uint64_t>(span.last, done)));
  }
  return copied;
}

}  // namespace pokira
