/*
 * Stores named JSON files in a folder under a base directory. Each operation that takes a name
 * first turns it into a file name, so a bad name is refused before the disk is touched, and then
 * opens the base as a ConfinedRoot. Reading goes through that root by path, while writing,
 * deleting and renaming open the folder and act relative to its descriptor.
 */
#include "named_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "confined_root.hpp"
#include "file_write.hpp"

namespace pokira {
namespace {

constexpr std::uint64_t kNamedFileLimit = 64ull * 1024 * 1024;
constexpr std::string_view kExtension = ".json";
// Counted in bytes, not characters: 66 kana of three UTF-8 bytes each (198) fit and 67 (201) do
// not. With ".json" added, a file name reaches at most 205 bytes.
constexpr std::size_t kNameLimit = 200;

Error os_failure(int number) { return Error{std::generic_category().message(number)}; }

bool usable_name(std::string_view name) {
  // The empty test must come first, because front() on an empty view is undefined. Refusing a
  // leading dot also rules out "." and "..".
  if (name.empty() || name.size() > kNameLimit || name.front() == '.') return false;
  // A zero byte would end the name early where c_str() is passed to the system calls below, so
  // they would act on a different file.
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

Result<std::string> file_name(std::string_view name) {
  if (!usable_name(name)) return Error{kBadFileNameText};
  return std::string(name) + std::string(kExtension);
}

}  // namespace

std::filesystem::path recordings_folder() { return "recordings"; }
std::filesystem::path snapshots_folder() { return std::filesystem::path(".pokira") / "snapshots"; }

Result<std::vector<std::string>> list_named_files(const std::filesystem::path& base, const std::filesystem::path& folder) {
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  if (!root.value().open_folder(folder)) return std::vector<std::string>{};
  const auto entries = root.value().list(folder);
  if (!entries) return Error{entries.error()};
  std::vector<std::string> names;
  for (const auto& entry : entries.value()) {
    const auto text = entry.name.string();
    // The size test skips a file called just ".json", which would leave an empty name.
    if (entry.kind != ConfinedRoot::Entry::Kind::File || text.size() <= kExtension.size() || !text.ends_with(kExtension)) continue;
    const auto name = text.substr(0, text.size() - kExtension.size());
    // Lists only names that the other operations accept, so a file such as ".a.json" is left out.
    if (usable_name(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

Result<std::string> read_named_file(const std::filesystem::path& base, const std::filesystem::path& folder, std::string_view name) {
  const auto file = file_name(name);
  if (!file) return Error{file.error()};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  return root.value().read_file(folder / file.value(), kNamedFileLimit);
}

Result<std::monostate> write_named_file(const std::filesystem::path& base, const std::filesystem::path& folder,
                                        std::string_view name, std::string_view text) {
  const auto file = file_name(name);
  if (!file) return Error{file.error()};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto descriptor = root.value().open_folder(folder, true);
  if (!descriptor) return Error{descriptor.error()};
  return write_file_atomically_at(descriptor.value(), file.value(), text);
}

Result<std::monostate> delete_named_file(const std::filesystem::path& base, const std::filesystem::path& folder, std::string_view name) {
  const auto file = file_name(name);
  if (!file) return Error{file.error()};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto descriptor = root.value().open_folder(folder);
  if (!descriptor) return Error{descriptor.error()};
  // With flags 0 this removes files but not directories; a missing file is reported as an error.
  if (::unlinkat(descriptor.value().get(), file.value().c_str(), 0) != 0) return os_failure(errno);
  return std::monostate{};
}

Result<std::monostate> rename_named_file(const std::filesystem::path& base, const std::filesystem::path& folder,
                                         std::string_view from, std::string_view to) {
  const auto old_file = file_name(from);
  if (!old_file) return Error{old_file.error()};
  const auto new_file = file_name(to);
  if (!new_file) return Error{new_file.error()};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  const auto descriptor = root.value().open_folder(folder);
  if (!descriptor) return Error{descriptor.error()};
  const int at = descriptor.value().get();
  // RENAME_NOREPLACE makes the check for an existing target and the rename one step in the kernel;
  // a separate check beforehand would let another process create the target in between.
  if (::renameat2(at, old_file.value().c_str(), at, new_file.value().c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return Error{"その名前はもう使われています: " + std::string(to)};
    return os_failure(errno);
  }
  return std::monostate{};
}

}  // namespace pokira
