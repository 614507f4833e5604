#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "os_error.hpp"

namespace pokira {
std::string too_large_text(std::uint64_t limit) {
  return "大きすぎて読めません（上限 " + std::to_string(limit >> 20) + " MiB）";
}

Result<FileDescriptor> open_regular_file(const std::filesystem::path& path) {
  // O_NONBLOCK only matters for the open of a pipe, which then returns at once and is refused below.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) return os_failure(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return os_failure(errno);
  if (!S_ISREG(status.st_mode)) return Error{kNotRegularFileText};
  return file;
}

Result<FileDescriptor> open_folder(const std::filesystem::path& folder) {
  FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor.is_open()) return os_failure(errno);
  return descriptor;
}

Result<std::string> read_open_file(const FileDescriptor& file, std::uint64_t limit) {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return os_failure(errno);
  if (static_cast<std::uint64_t>(status.st_size) > limit) return Error{too_large_text(limit)};
  std::string bytes;
  try {
    // Reserving the size up front keeps a large file (a pak) from being held twice while the buffer grows.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
      // POSIX calls rather than streams, because only they leave the reason of a failure in errno.
      const auto count = ::read(file.get(), buffer, sizeof buffer);
      if (count == 0) return bytes;
      if (count < 0) {
        if (errno == EINTR) continue;
        return os_failure(errno);
      }
      // A file that grows while it is read is held to the same ceiling.
      if (bytes.size() + static_cast<std::size_t>(count) > limit) return Error{too_large_text(limit)};
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
  } catch (const std::bad_alloc&) {
    return Error{kOutOfMemoryText};
  }
}

Result<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t limit) {
  const auto file = open_regular_file(path);
  if (!file) return Error{file.error()};
  return read_open_file(file.value(), limit);
}

Result<std::size_t> read_into(const FileDescriptor& file, std::span<char> destination) {
  std::size_t filled = 0;
  while (filled < destination.size()) {
    const auto count = ::read(file.get(), destination.data() + filled, destination.size() - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return os_failure(errno);
    }
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

}  // namespace pokira
