#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_descriptor.hpp"

namespace pokira {

// A file up to this size is read whole into the response; a larger one is handed to the web view as
// the open file, which it reads in pieces, so that a request costs bounded memory whatever the size.
inline constexpr std::uint64_t kWholeResponseLimit = std::uint64_t{1} << 20;

// The response shapes of the content schemes: a file (200), a text error (404) and a refused path
// (403). Every failure carries its reason as a UTF-8 text body, which the pages show.
struct SchemeResponse {
  int status = 404;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // For a file response too large to read whole: the open file (read from its start) and its size,
  // in place of body.
  FileDescriptor stream;
  std::uint64_t stream_size = 0;
  // For a large pak entry: its bytes in the pak index, which lives as long as the process, in place
  // of a copy in body.
  std::string_view borrowed;

  static SchemeResponse file(std::string content_type, std::string bytes);
  static SchemeResponse streamed_file(std::string content_type, FileDescriptor file, std::uint64_t size);
  // A copy of small bytes, the bytes themselves past kWholeResponseLimit; they must outlive the process's
  // requests.
  static SchemeResponse lasting_file(std::string content_type, std::string_view bytes);
  static SchemeResponse text_error(std::string message);
  static SchemeResponse refused(std::string message);
  // Only a status, for the phone preview, whose answers go out to another device: the host's reasons
  // name folders of this machine.
  static SchemeResponse bare(int status);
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
