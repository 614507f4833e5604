/*
 * Answers the requests of the content schemes from files on disk. A request path is stripped and
 * decoded by request_path, joined to its root by confined_join, which decides on a 403, and then
 * opened by file_or_error, where failures become a 404 with their reason. The size of the opened
 * file decides whether its bytes travel in the body or the open descriptor is handed over. Page
 * files and game data share this path and differ in their content type tables and in how a missing
 * root or an empty path is treated.
 */
#include "scheme_response.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "confined_root.hpp"
#include "file_extension.hpp"
#include "file_read.hpp"
#include "os_error.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

struct ContentType {
  std::string_view extension;
  std::string_view type;
};

// Given for an extension that the table in use does not list.
constexpr std::string_view unknown_content_type = "application/octet-stream";

constexpr std::array<ContentType, 18> webui_types = {{
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"html", "text/html; charset=utf-8"},
    {"json", "application/json; charset=utf-8"},
    {"map", "application/json; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
}};

// Kept apart from the page table: JSON carries no charset here, and sounds are listed while
// scripts and styles are not.
constexpr std::array<ContentType, 8> gamedata_types = {{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"json", "application/json"},
    {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},
    {"woff2", "font/woff2"},
}};

template <std::size_t Count>
std::string look_up(const std::array<ContentType, Count>& types, std::string_view extension) {
  const auto found = std::find_if(types.begin(), types.end(), [&](const ContentType& entry) {
    return entry.extension == extension;
  });
  return std::string(found == types.end() ? unknown_content_type : found->type);
}

// The file is read below its root without following links out of it, so that a link in the project or
// the web root never serves what lies elsewhere on the machine.
SchemeResponse file_or_error(const std::filesystem::path& root, const std::filesystem::path& file,
                             std::string content_type) {
  const auto failure = [&](const std::string& reason) { return SchemeResponse::text_error(path_text(file) + ": " + reason); };
  const auto confined = ConfinedRoot::open(root);
  if (!confined) return failure(confined.error());
  // open_file works from the opened root, so the joined path is made relative to that root again.
  auto opened = confined.value().open_file(file.lexically_relative(root));
  if (!opened) return failure(opened.error());
  struct stat status {};
  // The size is taken from the open descriptor, not from the path, so it belongs to the very file
  // that will be read even if the name is replaced meanwhile.
  if (::fstat(opened.value().get(), &status) != 0) return failure(os_error_text(errno));
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kServedFileLimit) return failure(too_large_text(kServedFileLimit));
  // The comparison is strict: a file of exactly 1048576 bytes is still read whole, and one byte
  // more makes it a stream. The descriptor moves into the response, which owns it from here on.
  if (size > kWholeResponseLimit) return SchemeResponse::streamed_file(std::move(content_type), std::move(opened).value(), size);
  // The limit is passed again because the file may have grown since its size was taken.
  auto bytes = read_open_file(opened.value(), kWholeResponseLimit);
  if (!bytes) return failure(bytes.error());
  return SchemeResponse::file(std::move(content_type), std::move(bytes).value());
}

}  // namespace

SchemeResponse SchemeResponse::file(std::string content_type, std::string bytes) {
  // The values are matched to the fields of SchemeResponse by position (status, headers, body,
  // stream, stream_size, borrowed), so a field added or moved there must be followed here and in
  // the other braced lists below. The headers let pages of any origin read the answer and make the
  // browser ask again before reusing a cached copy.
  return {200,
          {{"Content-Type", std::move(content_type)},
           {"Access-Control-Allow-Origin", "*"},
           {"Cache-Control", "no-cache"}},
          std::move(bytes),
          {},
          0,
          {}};
}

SchemeResponse SchemeResponse::streamed_file(std::string content_type, FileDescriptor file, std::uint64_t size) {
  // Starts from an ordinary file answer with an empty body, so that status and headers stay the
  // same for small and large files.
  auto response = SchemeResponse::file(std::move(content_type), {});
  response.stream = std::move(file);
  response.stream_size = size;
  return response;
}

SchemeResponse SchemeResponse::lasting_file(std::string content_type, std::string_view bytes) {
  if (bytes.size() <= kWholeResponseLimit) return file(std::move(content_type), std::string(bytes));
  auto response = file(std::move(content_type), {});
  // Only the view is stored, with no copy and no ownership.
  response.borrowed = bytes;
  return response;
}

SchemeResponse SchemeResponse::text_error(std::string message) {
  return {404, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(message), {}, 0, {}};
}

SchemeResponse SchemeResponse::refused(std::string message) {
  auto response = text_error(std::move(message));
  // A refusal is a text error with another status, which keeps the reason in the body for the page
  // to show.
  response.status = 403;
  return response;
}

SchemeResponse SchemeResponse::bare(int status) { return {status, {}, {}, {}, 0, {}}; }

std::string webui_content_type(std::string_view path) { return look_up(webui_types, ascii_lowercase(extension_of(path))); }

// No lower-casing here: an extension written "PNG" matches no entry and gets the unknown type,
// while "png" gets image/png.
std::string gamedata_content_type(std::string_view path) { return look_up(gamedata_types, extension_of(path)); }

std::string request_path(std::string_view uri_path) {
  // All leading slashes go, not just one: "//img/a.png" gives "img/a.png", and "/" gives an empty
  // path. Decoding happens here, before the callers join the path, so that confined_join judges
  // the text that will really name the file.
  const auto first_kept = uri_path.find_first_not_of('/');
  return percent_decode(first_kept == std::string_view::npos ? std::string_view() : uri_path.substr(first_kept));
}

SchemeResponse webui_response(const std::optional<std::filesystem::path>& web_root, std::string_view uri_path) {
  if (!web_root) return SchemeResponse::text_error("ページのフォルダ（POKIRA_WEBROOT か webui/）がありません");
  auto path = request_path(uri_path);
  // Only the page root has a default document; an empty path in gamedata_folder_response is joined
  // as it is.
  if (path.empty()) path = "index.html";
  const auto file = confined_join(*web_root, path);
  if (!file) return SchemeResponse::refused(file.error());
  return file_or_error(*web_root, file.value(), webui_content_type(path_text(file.value())));
}

SchemeResponse gamedata_folder_response(const std::filesystem::path& data_root, std::string_view uri_path) {
  const auto file = confined_join(data_root, request_path(uri_path));
  if (!file) return SchemeResponse::refused(file.error());
  return file_or_error(data_root, file.value(), gamedata_content_type(path_text(file.value())));
}

}  // namespace pokira
