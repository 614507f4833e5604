/*
 * Writes the player page's files to a folder and marks its index.html as a web build. A list file
 * from the page source gives the paths; each is confined to the target folder and its parent
 * folder is created, all on the calling thread. Several threads then fetch and write the files,
 * and their byte counts are added up.
 */
#include "web_player_page.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "file_write.hpp"
#include "os_error.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

const std::string kFileList = "player-files.txt";
const std::string kBroken = "プレイヤーのページがそろっていません: ";
const std::string kUnwritable = "プレイヤーのページを書けません: ";
constexpr std::size_t kMaxLanes = 4;

Result<std::uint64_t> write_page_file(const PageSource& pages, const std::string& path, const std::filesystem::path& target) {
  auto bytes = pages(path);
  if (!bytes) return Error{kBroken + path};
  // Only the top-level index.html matches; one in a subfolder would be written unmarked. The size
  // returned below includes the marker.
  if (path == "index.html") {
    auto marked = marked_as_web_build(std::move(*bytes), "");
    if (!marked) return Error{marked.error()};
    bytes = std::move(marked).value();
  }
  if (const auto saved = write_staged_file(target, *bytes); !saved) return Error{kUnwritable + saved.error()};
  return static_cast<std::uint64_t>(bytes->size());
}

}  // namespace

Result<std::vector<std::string>> player_page_files(const PageSource& pages) {
  auto list = pages(kFileList);
  if (!list) return Error{kBroken + kFileList};
  std::vector<std::string> files;
  std::string_view rest = *list;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    // Without a final newline, end is npos and the rest is taken as the last line. Only '\n'
    // separates, so a carriage return would stay in the name.
    const auto line = rest.substr(0, end);
    if (!line.empty()) files.emplace_back(line);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return files;
}

Result<std::string> marked_as_web_build(std::string page, std::string_view more_head) {
  // The insertion goes before the first closing head tag. A page without one is refused, since it
  // could not be told that it is a web build.
  const auto head_end = page.find("</head>");
  if (head_end == std::string::npos) return Error{kBroken + "index.html"};
  page.insert(head_end, std::string(kWebBuildMarker) + "\n" + std::string(more_head));
  return page;
}

Result<std::uint64_t> write_web_player_page(const PageSource& pages, const std::filesystem::path& folder) {
  const auto listed = player_page_files(pages);
  if (!listed) return Error{listed.error()};
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  for (const auto& path : listed.value()) {
    const auto target = confined_join(folder, path);
    // A refused path ends the export before a single page file is written, though some folders may
    // exist by then.
    if (!target) return Error{kBroken + path};
    std::error_code error;
    if (std::filesystem::create_directories(target.value().parent_path(), error); error) {
      return Error{kUnwritable + os_error_text(error)};
    }
    files.emplace_back(path, target.value());
  }

  // Most of the page is a few hundred small font files; unpacking and writing them on a few threads
  // takes a fraction of the time one thread needs.
  const auto lanes = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxLanes);
  // One slot for each lane, so the threads store their results without a lock.
  std::vector<Result<std::uint64_t>> results(lanes, std::uint64_t{0});
  std::vector<std::thread> threads;
  for (std::size_t lane = 0; lane < lanes; ++lane) {
    // lane is copied because the loop goes on changing it; the rest is shared by reference and
    // outlives the threads, which are joined below. pages is called from several threads at once
    // and must allow that.
    threads.emplace_back([&, lane] {
      std::uint64_t written = 0;
      // With 4 lanes and 10 files, lane 1 takes files 1, 5 and 9, so no file is written twice.
      for (std::size_t index = lane; index < files.size(); index += lanes) {
        const auto one = write_page_file(pages, files[index].first, files[index].second);
        if (!one) {
          // A failure ends this lane only; the others carry on to their end.
          results[lane] = Error{one.error()};
          return;
        }
        written += one.value();
      }
      results[lane] = written;
    });
  }
  for (auto& thread : threads) thread.join();
  std::uint64_t written = 0;
  // With several failures, the lowest lane's is returned, not the earliest in time.
  for (const auto& result : results) {
    if (!result) return Error{result.error()};
    written += result.value();
  }
  return written;
}

}  // namespace pokira
