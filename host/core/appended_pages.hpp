#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "page_table.hpp"

namespace pokira {

// The author's build carries every page file and the sample game in a table appended to its own
// executable (written by tools/page-table.mjs); the table compiled in holds only the player's page
// files. An exported game is the executable without the appended part, so it carries only what the
// player page needs.
class AppendedPages {
 public:
  // The table appended to the file at path, or nothing when the file carries none or it is damaged.
  static std::optional<AppendedPages> read(const std::filesystem::path& path);

  // The table points into the entries and the mapping, which a move carries along and a copy would not.
  AppendedPages(AppendedPages&&) = default;
  AppendedPages& operator=(AppendedPages&&) = default;
  AppendedPages(const AppendedPages&) = delete;
  AppendedPages& operator=(const AppendedPages&) = delete;

  const PageTable& table() const { return table_; }

 private:
  AppendedPages() = default;
  struct Mapping;
  std::shared_ptr<const Mapping> mapping_;
  std::vector<PageEntry> entries_;
  PageTable table_{};
};

// The size of the file at descriptor without an appended table: its whole size when it carries none.
std::optional<std::uintmax_t> size_without_appended_pages(int descriptor);

// The pages this executable serves: its appended table when it carries one, else the compiled table.
const PageTable& own_page_table(const PageTable& compiled);

}  // namespace pokira
