#include "file_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

namespace pokira {
namespace {

Error os_failure(int number) { return Error{std::generic_category().message(number)}; }

bool is_decimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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

class SourceFile {
 public:
  explicit SourceFile(const std::filesystem::path& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  ~SourceFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// A file that must not exist yet; closing reports what a delayed write error left.
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& path)
      : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }
  Result<std::monostate> close() {
    const int descriptor = std::exchange(descriptor_, -1);
    if (::close(descriptor) != 0) return os_failure(errno);
    return std::monostate{};
  }

 private:
  int descriptor_;
};

// Copies what is left of input into output, giving output input's permission bits so that a copied
// program stays runnable. Returns 0 or an errno value.
int copy_contents(int input, int output, std::uintmax_t& copied) {
  struct stat status {};
  if (::fstat(input, &status) != 0) return errno;
  if (::fchmod(output, status.st_mode & 07777) != 0) return errno;
  char buffer[64 * 1024];
  for (;;) {
    const auto count = ::read(input, buffer, sizeof buffer);
    if (count == 0) return 0;
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (!write_all(output, std::string_view(buffer, static_cast<std::size_t>(count)))) return errno;
    copied += static_cast<std::uintmax_t>(count);
  }
}

}  // namespace

std::filesystem::path temporary_path_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto name = "." + target.filename().native() + "." + std::to_string(::getpid()) + "." +
              std::to_string(counter.fetch_add(1)) + ".tmp";
  return target.parent_path() / name;
}

bool is_temporary_name(const std::filesystem::path& name) {
  const auto file_name = name.filename();
  std::string_view text = file_name.native();
  if (text.size() < 6 || !text.starts_with('.') || !text.ends_with(".tmp")) return false;
  text = text.substr(1, text.size() - 5);
  const auto counter_dot = text.rfind('.');
  if (counter_dot == std::string_view::npos || counter_dot == 0 || !is_decimal(text.substr(counter_dot + 1))) return false;
  const auto pid_dot = text.rfind('.', counter_dot - 1);
  return pid_dot != std::string_view::npos && pid_dot != 0 && is_decimal(text.substr(pid_dot + 1, counter_dot - pid_dot - 1));
}

Result<std::monostate> write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  return replace_atomically(target, [bytes](int descriptor) { return write_all(descriptor, bytes) ? 0 : errno; });
}

Result<std::uintmax_t> copy_file_atomically(const std::filesystem::path& source, const std::filesystem::path& target) {
  const SourceFile input(source);
  if (input.get() < 0) return os_failure(errno);
  std::uintmax_t copied = 0;
  const auto written = replace_atomically(target, [&](int descriptor) { return copy_contents(input.get(), descriptor, copied); });
  if (!written) return Error{written.error()};
  return copied;
}

Result<std::monostate> write_staged_file(const std::filesystem::path& target, std::string_view bytes) {
  NewFile output(target);
  if (output.get() < 0) return os_failure(errno);
  if (!write_all(output.get(), bytes)) return os_failure(errno);
  return output.close();
}

Result<std::uintmax_t> copy_to_staged_file(const std::filesystem::path& source, const std::filesystem::path& target) {
  const SourceFile input(source);
  if (input.get() < 0) return os_failure(errno);
  NewFile output(target);
  if (output.get() < 0) return os_failure(errno);
  std::uintmax_t copied = 0;
  if (const int failure = copy_contents(input.get(), output.get(), copied); failure != 0) return os_failure(failure);
  if (const auto closed = output.close(); !closed) return Error{closed.error()};
  return copied;
}

Result<std::monostate> flush_staged_files(const std::filesystem::path& folder) {
  const SourceFile directory(folder);
  if (directory.get() < 0 || ::syncfs(directory.get()) != 0) return os_failure(errno);
  return std::monostate{};
}

}  // namespace pokira
