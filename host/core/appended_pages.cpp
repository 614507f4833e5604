/*
 * Finds a page table appended to an executable and serves its pages from a read-only mapping of
 * the file. The last 16 bytes are a trailer: the 8-byte magic, then a little-endian length that
 * counts from the table's start to the end of the file, trailer included. AppendedPages::read
 * checks the entries against that extent before it hands out a table, and
 * size_without_appended_pages uses the same trailer check to tell where the executable proper
 * ends.
 */
#include "appended_pages.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "file_descriptor.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

constexpr std::string_view kMagic = "PKPAGES1";
constexpr std::size_t kTrailerSize = 16;

// Starts at the last byte, the most significant: 34 12 in hex gives 0x1234. A count above 8 would
// shift bytes out of the value.
std::uint64_t little_endian(const unsigned char* bytes, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

// The start of the appended table and the file's whole size, when the trailer is sound.
struct Extent {
  std::uint64_t start;
  std::uint64_t end;
};

// An extent with start equal to end means that no table is appended; nullopt means a failed read,
// something other than a regular file, or an impossible length.
std::optional<Extent> appended_extent(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size < kTrailerSize) return Extent{size, size};
  unsigned char trailer[kTrailerSize];
  if (::pread(descriptor, trailer, kTrailerSize, static_cast<off_t>(size - kTrailerSize)) !=
      static_cast<ssize_t>(kTrailerSize)) {
    return std::nullopt;
  }
  if (std::memcmp(trailer, kMagic.data(), kMagic.size()) != 0) return Extent{size, size};
  const auto length = little_endian(trailer + 8, 8);
  // The least length is 20: the 4-byte entry count and the trailer. The upper bound keeps the
  // subtraction below from wrapping; a 1000-byte file with length 300 has its table at 700.
  if (length < kTrailerSize + 4 || length > size) return std::nullopt;
  return Extent{size - length, size};
}

}  // namespace

struct AppendedPages::Mapping {
  void* address = MAP_FAILED;
  std::size_t length = 0;
  ~Mapping() {
    if (address != MAP_FAILED) ::munmap(address, length);
  }
};

std::optional<AppendedPages> AppendedPages::read(const std::filesystem::path& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.is_open()) return std::nullopt;
  const auto extent = appended_extent(file.get());
  if (!extent || extent->start == extent->end) return std::nullopt;

  auto mapping = std::make_shared<Mapping>();
  mapping->length = static_cast<std::size_t>(extent->end);
  // Mapped from offset 0 because mmap wants a page-aligned offset, and the table can start
  // anywhere. The mapping outlives the descriptor.
  mapping->address = ::mmap(nullptr, mapping->length, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (mapping->address == MAP_FAILED) return std::nullopt;

  const auto* cursor = static_cast<const unsigned char*>(mapping->address) + extent->start;
  const auto* end = static_cast<const unsigned char*>(mapping->address) + extent->end - kTrailerSize;
  const auto count = little_endian(cursor, 4);
  cursor += 4;
  AppendedPages pages;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto* path_end = static_cast<const unsigned char*>(std::memchr(cursor, 0, static_cast<std::size_t>(end - cursor)));
    // 13 is the path's closing zero and the three 4-byte fields after it, so a count too large for
    // the table fails here instead of reading past its end.
    if (path_end == nullptr || end - path_end < 13) return std::nullopt;
    const auto* path = reinterpret_cast<const char*>(cursor);
    cursor = path_end + 1;
    pages.entries_.push_back({path, static_cast<std::uint32_t>(little_endian(cursor, 4)),
                              static_cast<std::uint32_t>(little_endian(cursor + 4, 4)),
                              static_cast<std::uint32_t>(little_endian(cursor + 8, 4))});
    cursor += 12;
  }
  const auto blob_size = static_cast<std::uint64_t>(end - cursor);
  for (std::size_t i = 0; i < pages.entries_.size(); ++i) {
    const auto& entry = pages.entries_[i];
    // Offsets count from the byte after the last entry. The sum is taken in 64 bits, as two 32-bit
    // values could wrap.
    if (std::uint64_t{entry.offset} + entry.compressed_size > blob_size) return std::nullopt;
    // Paths must rise strictly in byte order, which also refuses duplicates.
    if (i > 0 && std::string_view(pages.entries_[i - 1].path) >= std::string_view(entry.path)) return std::nullopt;
  }
  // Taken only once the entries are complete, since a growing vector moves its storage.
  pages.table_ = PageTable{pages.entries_.data(), pages.entries_.size(), cursor};
  pages.mapping_ = std::move(mapping);
  return pages;
}

std::optional<std::uintmax_t> size_without_appended_pages(int descriptor) {
  const auto extent = appended_extent(descriptor);
  if (!extent) return std::nullopt;
  return extent->start;
}

// The executable is read on the first call and the answer kept for the life of the process. A
// damaged table falls back to the compiled one, just as a missing one does.
const PageTable& own_page_table(const PageTable& compiled) {
  static const std::optional<AppendedPages> appended = AppendedPages::read(current_exe_path());
  return appended ? appended->table() : compiled;
}

}  // namespace pokira
