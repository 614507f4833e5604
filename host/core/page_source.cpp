#include "page_source.hpp"

#include "file_read.hpp"
#include "paths.hpp"

namespace pokira {

PageSource main_window_pages(const std::optional<std::filesystem::path>& web_root, const PageTable& table) {
  if (web_root) {
    return [root = *web_root](const std::string& path) -> std::optional<std::string> {
      const auto file = confined_join(root, path);
      if (!file) return std::nullopt;
      auto bytes = read_whole_file(file.value());
      if (!bytes) return std::nullopt;
      return std::move(bytes).value();
    };
  }
  return [table](const std::string& path) { return read_page(table, "/" + path); };
}

}  // namespace pokira
