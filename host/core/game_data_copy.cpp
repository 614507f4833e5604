/*
 * Copies a project's folder tree in two passes: the first counts the files, the second copies them
 * through the caller's copy_file and turns the running count into a percentage within the given
 * span. Both passes ask is_left_out, so that the total fits what is copied. The first failure ends
 * the copy and leaves what was already written in place.
 */
#include "game_data_copy.hpp"

#include <algorithm>
#include <system_error>
#include <variant>

#include "export_exclusion.hpp"

namespace pokira {
namespace {

// Applies at every depth, and a folder left out takes everything below it along.
bool is_left_out(const std::filesystem::directory_entry& entry, bool is_folder) {
  const auto name = entry.path().filename().native();
  return name == ".pokira" || is_excluded(name, is_folder);
}

// Errors only make the count smaller, which affects nothing but the percentage; copy meets an
// unreadable folder again and reports it.
std::uint64_t count_data_files(const std::filesystem::path& folder) {
  std::uint64_t count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    std::error_code unknown_type;
    if (entries->is_directory(unknown_type)) {
      if (!is_left_out(*entries, true)) count += count_data_files(entries->path());
    } else if (entries->is_regular_file(unknown_type) && !is_left_out(*entries, false)) {
      ++count;
    }
  }
  return count;
}

class GameDataCopy {
 public:
  // A total of at least 1 keeps the division in copy valid when a file turns up after a count of
  // zero.
  GameDataCopy(std::uint64_t total, const ExportProgress& progress, ProgressSpan span, FileCopy copy_file)
      : total_(std::max<std::uint64_t>(total, 1)), progress_(progress), span_(span), copy_file_(copy_file) {}

  // Calls itself for each subfolder, adding to the same copied_, so progress runs on over the
  // whole tree. Empty folders are created too.
  Result<std::monostate> copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string failure = "データを写せません: ";
    std::error_code error;
    if (std::filesystem::create_directories(to, error); error) return Error{failure + error.message()};
    std::filesystem::directory_iterator entries(from, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
      const auto& entry = *entries;
      const auto target = to / entry.path().filename();
      // An entry whose type cannot be told (a dangling link) is neither a folder nor a file to copy.
      std::error_code unknown_type;
      if (entry.is_directory(unknown_type)) {
        if (is_left_out(entry, true)) continue;
        if (auto copied = copy(entry.path(), target); !copied) return copied;
      } else if (entry.is_regular_file(unknown_type)) {
        if (is_left_out(entry, false)) continue;
        const auto bytes = copy_file_(entry.path(), target);
        if (!bytes) return Error{failure + bytes.error()};
        ++copied_.files;
        copied_.bytes += bytes.value();
        // Multiplying first keeps the integer division from losing the fraction: with a span of 10
        // to 90 and 4 files, the third gives 10 + 3 * 80 / 4 = 70. The cap below holds when more
        // files appear than were counted.
        const auto done = span_.first + copied_.files * (span_.last - span_.first) / total_;
        progress_("データを写しています", static_cast<unsigned>(std::min<std::uint64_t>(span_.last, done)));
      }
    }
    // Covers both a folder that could not be opened and a listing that broke off midway.
    if (error) return Error{failure + error.message()};
    return std::monostate{};
  }

  const CopiedData& copied() const { return copied_; }

 private:
  std::uint64_t total_;
  const ExportProgress& progress_;
  ProgressSpan span_;
  FileCopy copy_file_;
  CopiedData copied_;
};

}  // namespace

Result<CopiedData> copy_game_data(const std::filesystem::path& project, const std::filesystem::path& folder,
                                  const ExportProgress& progress, ProgressSpan span, FileCopy copy_file) {
  progress("データを写しています", span.first);
  GameDataCopy copy(count_data_files(project), progress, span, copy_file);
  if (const auto copied = copy.copy(project, folder); !copied) return Error{copied.error()};
  std::error_code ignored;
  // Reached only after a complete copy; a failed removal does not fail the result.
  std::filesystem::remove(folder / ".release", ignored);
  return copy.copied();
}

}  // namespace pokira
