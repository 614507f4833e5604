#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "page_source.hpp"
#include "result.hpp"
#include "scheme_response.hpp"

namespace pokira {

// Tells the player page that it runs in a phone preview: it then follows the studio's edits.
inline constexpr std::string_view kLivePreviewMarker = R"(<meta name="pokira-live" content="on">)";

// What the phone preview serves: the web game as the web export would write it — the player's page
// files and the project's game data, read through the project's confined root with what an export
// leaves out left out — except that the studio's documents, saved or not, stand in for those on disk.
// Reads may come from several threads while the studio hands over new documents.
class PreviewFiles {
 public:
  using Documents = std::map<std::string, std::string>;

  static Result<PreviewFiles> make(PageSource pages, std::filesystem::path project);

  SchemeResponse page(const std::string& path) const;
  SchemeResponse game_data(const std::string& path) const;

  // Takes the documents in place of the last ones; the result is the paths whose text changed.
  std::set<std::string> set_documents(Documents documents);

 private:
  PreviewFiles(PageSource pages, std::filesystem::path project, std::set<std::string> page_files);

  PageSource pages_;
  std::filesystem::path project_;
  std::set<std::string> page_files_;
  std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
  std::shared_ptr<const Documents> documents_ = std::make_shared<const Documents>();
};

}  // namespace pokira
