#include "web_player_page.hpp"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "file_write.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

const std::string kFileList = "player-files.txt";
const std::string kBroken = "プレイヤーのページがそろっていません: ";

std::vector<std::string> listed_files(std::string_view list) {
  std::vector<std::string> files;
  while (!list.empty()) {
    const auto end = list.find('\n');
    const auto line = list.substr(0, end);
    if (!line.empty()) files.emplace_back(line);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return files;
}

Result<std::string> marked_as_web_build(std::string page) {
  const auto head_end = page.find("</head>");
  if (head_end == std::string::npos) return Error{kBroken + "index.html"};
  page.insert(head_end, std::string(kWebBuildMarker) + "\n");
  return page;
}

}  // namespace

Result<std::uint64_t> write_web_player_page(const PageSource& pages, const std::filesystem::path& folder) {
  const auto list = pages(kFileList);
  if (!list) return Error{kBroken + kFileList};
  std::uint64_t written = 0;
  for (const auto& path : listed_files(*list)) {
    auto bytes = pages(path);
    if (!bytes) return Error{kBroken + path};
    if (path == "index.html") {
      auto marked = marked_as_web_build(std::move(*bytes));
      if (!marked) return Error{marked.error()};
      bytes = std::move(marked).value();
    }
    const auto target = confined_join(folder, path);
    if (!target) return Error{kBroken + path};
    std::error_code error;
    if (std::filesystem::create_directories(target.value().parent_path(), error); error) {
      return Error{"プレイヤーのページを書けません: " + error.message()};
    }
    if (const auto saved = write_file_atomically(target.value(), *bytes); !saved) {
      return Error{"プレイヤーのページを書けません: " + saved.error()};
    }
    written += bytes->size();
  }
  return written;
}

}  // namespace pokira
