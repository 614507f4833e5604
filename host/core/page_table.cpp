/*
 * Finds a page by binary search in a sorted table and decompresses it from a shared blob. Requests
 * arrive as URI paths, which are reduced to a relative path and then given the leading slash the
 * table uses.
 */
#include "page_table.hpp"

#include <algorithm>

#include <brotli/decode.h>

namespace pokira {

std::optional<std::string> read_page(const PageTable& table, std::string_view path) {
  const PageEntry* end = table.entries + table.count;
  const PageEntry* found = std::lower_bound(table.entries, end, path, [](const PageEntry& entry, std::string_view wanted) {
    return std::string_view(entry.path) < wanted;
  });
  // For an absent path lower_bound stops at the next greater entry or at the end, so the end is
  // ruled out before the entry is read and compared.
  if (found == end || std::string_view(found->path) != path) return std::nullopt;

  std::string bytes(found->size, '\0');
  std::size_t decoded_size = bytes.size();
  const BrotliDecoderResult result = BrotliDecoderDecompress(
      found->compressed_size, table.blob + found->offset, &decoded_size, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != found->size) return std::nullopt;
  return bytes;
}

SchemeResponse page_table_response(const PageTable& table, std::string_view uri_path) {
  std::string path = request_path(uri_path);
  if (path.empty()) path = "index.html";
  std::optional<std::string> bytes = read_page(table, "/" + path);
  if (!bytes) return SchemeResponse::text_error("組み込みページにありません: " + path);
  return SchemeResponse::file(webui_content_type(path), std::move(*bytes));
}

}  // namespace pokira
