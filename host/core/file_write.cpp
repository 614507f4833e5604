#include "file_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace pokira {
namespace {

Error os_failure(int number) { return Error{std::generic_category().message(number)}; }

std::filesystem::path temporary_path_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto name = "." + target.filename().native() + "." + std::to_string(::getpid()) + "." +
              std::to_string(counter.fetch_add(1)) + ".tmp";
  return target.parent_path() / name;
}

// O_EXCL so that a leftover of an earlier process is never written into; mode 0666 so that the
// umask decides the permissions, as for any file the user creates.
int create_temporary_file(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (;;) {
    temporary = temporary_path_beside(target);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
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

}  // namespace

Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary;
  const int descriptor = create_temporary_file(target, temporary);
  if (descriptor < 0) return os_failure(errno);

  int failure = 0;
  if (!write_all(descriptor, bytes) || ::fsync(descriptor) != 0) failure = errno;
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure == 0) return std::monostate{};

  ::unlink(temporary.c_str());
  return os_failure(failure);
}

}  // namespace pokira
