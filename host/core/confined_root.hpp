#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// The one rule for what the host reads, writes, lists, scans and exports below a root folder (the
// project, the web root, the export source): everything is reached from the root's own descriptor,
// one name at a time, so that a link inside can never lead the host out. Folders on the way must
// be real folders, never links, which also means a link loop is never walked. A link as the last
// name is taken as its target only when that is a regular file inside the root.
//
// Projects come as archives and repositories, which may hold links to anywhere (a key file, the
// export destination, the project itself); a folder link is skipped rather than followed even
// when it stays inside, because following it is what makes loops and copies of copies.
class ConfinedRoot {
 public:
  struct Entry {
    enum class Kind { Folder, File, Skipped };
    std::filesystem::path name;
    Kind kind = Kind::Skipped;
    std::uint64_t size = 0;   // a file's size, a link's target's
    std::string skip_reason;  // why a skipped entry is not used
    bool linked = false;      // a file reached through a link, opened only by its path
  };

  // The root itself is opened as named: links in its own path are part of what the user chose.
  static Result<ConfinedRoot> open(const std::filesystem::path& root);

  const std::filesystem::path& path() const { return path_; }

  // The folder at relative ("" is the root); with create, missing folders are made on the way.
  Result<FileDescriptor> open_folder(const std::filesystem::path& relative, bool create = false) const;

  // The entries of the folder at relative, in the order the file system delivers them. Links that
  // are not files inside, pipes, devices, and names the pages could not address (a backslash, not
  // UTF-8) come back as skipped with the reason.
  Result<std::vector<Entry>> list(const std::filesystem::path& relative) const;

  // The regular file at relative, opened for reading.
  Result<FileDescriptor> open_file(const std::filesystem::path& relative) const;

  // A file entry that list(relative) gave, opened from the folder's descriptor when it is no link, so
  // that a scan of many files does not walk down from the root for each of them.
  Result<FileDescriptor> open_listed_file(const FileDescriptor& folder, const std::filesystem::path& relative,
                                          const Entry& entry) const;

  // The whole file at relative, failing past limit bytes.
  Result<std::string> read_file(const std::filesystem::path& relative, std::uint64_t limit) const;

 private:
  ConfinedRoot(std::filesystem::path path, FileDescriptor descriptor, std::filesystem::path real_path);

  Result<FileDescriptor> open_folder_parts(const std::vector<std::string>& parts, std::size_t count, bool create) const;

  std::filesystem::path path_;
  FileDescriptor descriptor_;
  // For a link written as an absolute path; empty when the root has no canonical path.
  std::filesystem::path real_path_;
};

// ConfinedRoot::read_file below the root at root_path.
Result<std::string> read_confined_file(const std::filesystem::path& root_path, const std::filesystem::path& relative,
                                       std::uint64_t limit);

// Byte-wise by name, so that every run sees the same order whatever the file system delivers.
void sort_by_name(std::vector<ConfinedRoot::Entry>& entries);

}  // namespace pokira
