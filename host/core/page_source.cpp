/*
 * Returns a function holding its own copy of the web root or the table; the copied table still
 * points to the caller's entries and blob, which must outlive it.
 */
#include "page_source.hpp"

#include "confined_root.hpp"
#include "file_read.hpp"

namespace pokira {

PageSource main_window_pages(const std::optional<std::filesystem::path>& web_root, const PageTable& table) {
  if (web_root) {
    return [root = *web_root](const std::string& path) -> std::optional<std::string> {
      auto bytes = read_confined_file(root, path, kServedFileLimit);
      if (!bytes) return std::nullopt;
      return std::move(bytes).value();
    };
  }
  return [table](const std::string& path) { return read_page(table, "/" + path); };
}

}  // namespace pokira
