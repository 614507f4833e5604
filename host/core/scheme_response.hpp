#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pokira {

// The response shapes of the content schemes: a file (200), a text error (404) and a refused path
// (403). Every failure carries its reason as a UTF-8 text body, which the pages show.
struct SchemeResponse {
  int status = 404;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  static SchemeResponse file(std::string content_type, std::string bytes);
  static SchemeResponse text_error(std::string message);
  static SchemeResponse refused(std::string message);
};

// Content type of page files: extension lower-cased (ASCII) before the look-up.
std::string webui_content_type(std::string_view path);
// Content type of game data: extension compared exactly as written.
std::string gamedata_content_type(std::string_view path);

// The request path rule: path component without leading "/", percent-decoded.
std::string request_path(std::string_view uri_path);

SchemeResponse webui_response(const std::optional<std::filesystem::path>& web_root, std::string_view uri_path);

// Folder mode: files below data_root.
SchemeResponse gamedata_folder_response(const std::filesystem::path& data_root, std::string_view uri_path);

}  // namespace pokira
