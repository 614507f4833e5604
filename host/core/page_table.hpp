#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scheme_response.hpp"

namespace pokira {

// One file of the built-in pages: its brotli-compressed bytes lie at offset in the blob.
struct PageEntry {
  const char* path;  // "/index.html", sorted byte-wise
  std::uint32_t offset;
  std::uint32_t compressed_size;
  std::uint32_t size;
};

struct PageTable {
  const PageEntry* entries;
  std::size_t count;
  const unsigned char* blob;
};

// The decompressed bytes of the file at path ("/index.html"), or nothing when the table has no such
// file or its bytes do not decompress to the recorded size.
std::optional<std::string> read_page(const PageTable& table, std::string_view path);

// The application's own origin: "/" serves "index.html"; a missing file is a text error 404.
SchemeResponse page_table_response(const PageTable& table, std::string_view uri_path);

}  // namespace pokira
