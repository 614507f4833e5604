#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "file_descriptor.hpp"

namespace pokira {
namespace {

Error os_failure() { return Error{std::generic_category().message(errno)}; }

}  // namespace

Result<std::string> read_whole_file(const std::filesystem::path& path) {
  // POSIX calls rather than streams, because only they leave the reason of a failure in errno.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return os_failure();
  std::string bytes;
  // Reserving the size up front keeps a large file (a pak) from being held twice while the
  // buffer grows.
  struct stat status {};
  if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[64 * 1024];
  for (;;) {
    const auto count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      return os_failure();
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

Result<std::size_t> read_file_into(const std::filesystem::path& path, std::span<char> destination) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return os_failure();
  std::size_t filled = 0;
  while (filled < destination.size()) {
    const auto count = ::read(file.get(), destination.data() + filled, destination.size() - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return os_failure();
    }
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

Result<std::string> read_file_start(const std::filesystem::path& path, std::size_t limit) {
  std::string bytes(limit, '\0');
  const auto filled = read_file_into(path, bytes);
  if (!filled) return Error{filled.error()};
  bytes.resize(filled.value());
  return bytes;
}

}  // namespace pokira
