#include "file_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "file_descriptor.hpp"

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

// fill writes the new content into the open temporary file and returns 0 or an errno value.
Result<std::monostate> replace_atomically(const std::filesystem::path& target, const std::function<int(int)>& fill) {
  std::filesystem::path temporary;
  const int descriptor = create_temporary_file(target, temporary);
  if (descriptor < 0) return os_failure(errno);

  int failure = fill(descriptor);
  if (failure == 0 && ::fsync(descriptor) != 0) failure = errno;
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure == 0) return std::monostate{};

  ::unlink(temporary.c_str());
  return os_failure(failure);
}

}  // namespace

Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  return replace_atomically(target, [bytes](int descriptor) { return write_all(descriptor, bytes) ? 0 : errno; });
}

Result<std::monostate> write_file_atomically(const std::filesystem::path& target,
                                             const std::function<Result<std::monostate>(const ByteSink&)>& produce) {
  std::optional<Error> produce_failure;
  const auto written = replace_atomically(target, [&](int descriptor) {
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
  const FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (input.get() < 0) return os_failure(errno);
  struct stat status {};
  if (::fstat(input.get(), &status) != 0) return os_failure(errno);

  std::uintmax_t copied = 0;
  const auto written = replace_atomically(target, [&](int descriptor) {
    // The copy keeps the source's permission bits, so that a copied program stays runnable.
    if (::fchmod(descriptor, status.st_mode & 07777) != 0) return errno;
    char buffer[64 * 1024];
    for (;;) {
      const auto count = ::read(input.get(), buffer, sizeof buffer);
      if (count == 0) return 0;
      if (count < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (!write_all(descriptor, std::string_view(buffer, static_cast<std::size_t>(count)))) return errno;
      copied += static_cast<std::uintmax_t>(count);
    }
  });
  if (!written) return Error{written.error()};
  return copied;
}

}  // namespace pokira
