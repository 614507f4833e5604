#include "file_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "file_read.hpp"
#include "os_error.hpp"
#include "temporary_name.hpp"

namespace pokira {
namespace {

// O_EXCL so that a leftover of an earlier process is never written into; mode 0666 so that the
// umask decides the permissions, as for any file the user creates.
FileDescriptor create_temporary_file(const FileDescriptor& folder, const std::string& name, std::string& temporary) {
  for (;;) {
    temporary = temporary_name_for(name);
    FileDescriptor file(::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.is_open() || errno != EEXIST) return file;
  }
}

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// fill writes the new content into the open temporary file and returns 0 or an errno value.
Result<std::monostate> replace_atomically(const FileDescriptor& folder, const std::string& name,
                                          const std::function<int(int)>& fill) {
  std::string temporary;
  FileDescriptor file = create_temporary_file(folder, name, temporary);
  if (!file.is_open()) return os_failure(errno);

  int failure = fill(file.get());
  if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
  if (::close(file.release()) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) failure = errno;
  // The rename is only as lasting as the folder's entry: until the folder is synced, a power cut may
  // bring back the old file or none.
  if (failure == 0) return ::fsync(folder.get()) == 0 ? Result<std::monostate>(std::monostate{}) : os_failure(errno);

  ::unlinkat(folder.get(), temporary.c_str(), 0);
  return os_failure(failure);
}

// Copies what is left of input, up to limit bytes, into output, with input's permission bits so that a
// copied program stays runnable. Returns 0 or an errno value.
int copy_contents(int input, int output, std::uintmax_t& copied,
                  std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max()) {
  struct stat status {};
  if (::fstat(input, &status) != 0) return errno;
  if (::fchmod(output, status.st_mode & 07777) != 0) return errno;
  // The kernel copies without bringing the bytes through this process where the file system lets it.
  for (;;) {
    const auto count = ::copy_file_range(input, nullptr, output, nullptr,
                                         static_cast<std::size_t>(std::min<std::uintmax_t>(1u << 30, limit - copied)), 0);
    if (count == 0) return 0;
    if (count < 0) {
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
      break;
    }
    copied += static_cast<std::uintmax_t>(count);
  }
  char buffer[64 * 1024];
  for (;;) {
    const auto count = ::read(input, buffer, static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, limit - copied)));
    if (count == 0) return 0;
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (!write_all(output, std::string_view(buffer, static_cast<std::size_t>(count)))) return errno;
    copied += static_cast<std::uintmax_t>(count);
  }
}

// A staged file is created new, never over another one, and closed with a check of what a delayed
// write error left.
Result<std::monostate> fill_new_file(int folder, const char* name, const std::function<int(int)>& fill) {
  FileDescriptor file(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.is_open()) return os_failure(errno);
  int failure = fill(file.get());
  if (::close(file.release()) != 0 && failure == 0) failure = errno;
  if (failure != 0) return os_failure(failure);
  return std::monostate{};
}

Result<FileDescriptor> open_parent_folder(const std::filesystem::path& target) {
  return open_folder(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
}

}  // namespace

Result<std::monostate> write_file_atomically_at(const FileDescriptor& folder, const std::string& name,
                                                std::string_view bytes) {
  return replace_atomically(folder, name, [bytes](int descriptor) { return write_all(descriptor, bytes) ? 0 : errno; });
}

Result<std::uintmax_t> copy_file_atomically_at(const FileDescriptor& source, const FileDescriptor& folder,
                                               const std::string& name) {
  std::uintmax_t copied = 0;
  const auto written =
      replace_atomically(folder, name, [&](int descriptor) { return copy_contents(source.get(), descriptor, copied); });
  if (!written) return Error{written.error()};
  return copied;
}

Result<std::uintmax_t> copy_file_head_atomically(const FileDescriptor& source, std::uintmax_t length,
                                                 const std::filesystem::path& target) {
  const auto folder = open_parent_folder(target);
  if (!folder) return Error{folder.error()};
  std::uintmax_t copied = 0;
  const auto written = replace_atomically(folder.value(), target.filename().native(), [&](int descriptor) {
    return copy_contents(source.get(), descriptor, copied, length);
  });
  if (!written) return Error{written.error()};
  return copied;
}

Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  const auto folder = open_parent_folder(target);
  if (!folder) return Error{folder.error()};
  return write_file_atomically_at(folder.value(), target.filename().native(), bytes);
}

Result<std::monostate> write_file_atomically(const std::filesystem::path& target,
                                             const std::function<Result<std::monostate>(const ByteSink&)>& produce) {
  const auto folder = open_parent_folder(target);
  if (!folder) return Error{folder.error()};
  std::optional<Error> produce_failure;
  const auto written = replace_atomically(folder.value(), target.filename().native(), [&](int descriptor) {
    int refused = 0;
    const ByteSink sink = [&](std::string_view bytes) {
      if (write_all(descriptor, bytes)) return true;
      refused = errno;
      return false;
    };
    const auto produced = produce(sink);
    if (refused != 0) return refused;
    if (produced) return 0;
    produce_failure = Error{produced.error()};
    // Any errno value makes the temporary file go; the message is produce's own.
    return EIO;
  });
  if (produce_failure) return *produce_failure;
  return written;
}

Result<std::uintmax_t> copy_file_atomically(const std::filesystem::path& source, const std::filesystem::path& target) {
  const auto input = open_regular_file(source);
  if (!input) return Error{input.error()};
  const auto folder = open_parent_folder(target);
  if (!folder) return Error{folder.error()};
  return copy_file_atomically_at(input.value(), folder.value(), target.filename().native());
}

Result<std::monostate> write_staged_file(const std::filesystem::path& target, std::string_view bytes) {
  return fill_new_file(AT_FDCWD, target.c_str(), [bytes](int descriptor) { return write_all(descriptor, bytes) ? 0 : errno; });
}

Result<std::uintmax_t> copy_to_staged_file_at(const FileDescriptor& source, const FileDescriptor& folder,
                                              const std::string& name) {
  std::uintmax_t copied = 0;
  const auto written =
      fill_new_file(folder.get(), name.c_str(), [&](int descriptor) { return copy_contents(source.get(), descriptor, copied); });
  if (!written) return Error{written.error()};
  return copied;
}

Result<std::monostate> flush_staged_files(const std::filesystem::path& folder) {
  const auto opened = open_folder(folder);
  if (!opened) return Error{opened.error()};
  if (::syncfs(opened.value().get()) != 0) return os_failure(errno);
  return std::monostate{};
}

}  // namespace pokira
