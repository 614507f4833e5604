/*
 * Answers preview requests with page files or game data, laying the studio's documents over the
 * files on disk. The page names are fixed when make runs, while the documents are replaced as a
 * whole by set_documents. Readers and the writer share one pointer to an immutable map, and the
 * mutex guards just that pointer, so comparing and serving go on without it.
 */
#include "preview_files.hpp"

#include <utility>

#include "export_exclusion.hpp"
#include "paths.hpp"
#include "web_player_page.hpp"

namespace pokira {
namespace {

// Every folder on the way and the file itself must be something an export would carry: the studio's
// .pokira folder (backups, the journal), temporaries and notes are not the game's.
bool exported(std::string_view path) {
  // For "scenes/a.json" this asks about "scenes" as a folder, then "a.json" as a file; one
  // excluded name is enough to refuse the path.
  std::size_t start = 0;
  while (true) {
    const auto end = path.find('/', start);
    const auto name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (is_excluded(name, end != std::string_view::npos)) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

PreviewFiles::PreviewFiles(PageSource pages, std::filesystem::path project, std::set<std::string> page_files)
    : pages_(std::move(pages)), project_(std::move(project)), page_files_(std::move(page_files)) {}

Result<PreviewFiles> PreviewFiles::make(PageSource pages, std::filesystem::path project) {
  auto files = player_page_files(pages);
  if (!files) return Error{files.error()};
  return PreviewFiles(std::move(pages), std::move(project), {files.value().begin(), files.value().end()});
}

SchemeResponse PreviewFiles::page(const std::string& path) const {
  // Names are matched exactly against the set, so no other path reaches the page source.
  if (!page_files_.contains(path)) return SchemeResponse::bare(404);
  auto bytes = pages_(path);
  if (!bytes) return SchemeResponse::bare(404);
  if (path == "index.html") {
    auto marked = marked_as_web_build(std::move(*bytes), std::string(kLivePreviewMarker) + "\n");
    if (!marked) return SchemeResponse::text_error(marked.error());
    bytes = std::move(marked).value();
  }
  auto response = SchemeResponse::file(webui_content_type(path), std::move(*bytes));
  return response;
}

SchemeResponse PreviewFiles::game_data(const std::string& path) const {
  // Both checks come before the lookup, so a document under an excluded or escaping path gets 404
  // too.
  if (!exported(path) || !confined_join(project_, path)) return SchemeResponse::bare(404);
  std::shared_ptr<const Documents> documents;
  {
    // The copied pointer keeps this map alive even if set_documents swaps in another during the
    // lookup.
    std::lock_guard guard(*lock_);
    documents = documents_;
  }
  if (const auto found = documents->find(path); found != documents->end()) {
    return SchemeResponse::file(gamedata_content_type(path), found->second);
  }
  return gamedata_folder_response(project_, path);
}

std::set<std::string> PreviewFiles::set_documents(Documents documents) {
  auto next = std::make_shared<const Documents>(std::move(documents));
  std::shared_ptr<const Documents> last;
  {
    std::lock_guard guard(*lock_);
    last = std::exchange(documents_, next);
  }
  // Neither map can change any more, so they are compared unlocked. From {a: 1, b: 2} to {a: 1, c:
  // 3} the result is b and c: added, edited and removed paths all count.
  std::set<std::string> changed;
  for (const auto& [path, text] : *next) {
    const auto before = last->find(path);
    if (before == last->end() || before->second != text) changed.insert(path);
  }
  for (const auto& [path, text] : *last) {
    if (!next->contains(path)) changed.insert(path);
  }
  return changed;
}

}  // namespace pokira
