#include "gamedata_scheme.hpp"

#include "pak_mode.hpp"
#include "project_root.hpp"

namespace pokira {

namespace {

// The pages are served from another origin (pokira or webui). Without this header a refused or missing
// file reaches them as a failed fetch rather than its status, and the loaders could not name the file.
SchemeResponse readable_across_origins(SchemeResponse response) {
  if (response.status != 200) response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  return response;
}

SchemeResponse pak_or_folder_response(const HostContext& context, std::string_view uri_path) {
  if (!is_pak_mode(context.exe_folder())) {
    if (context.exported_game() && !resolve_project_root(context)) {
      return SchemeResponse::text_error(missing_game_data_text(context.exe_folder()));
    }
    return gamedata_folder_response(data_root(context), uri_path);
  }

  const auto path = request_path(uri_path);
  if (const PakIndex* index = context.pak_index()) {
    if (const auto found = index->entries.find(path); found != index->entries.end()) {
      return SchemeResponse::lasting_file(gamedata_content_type(path), found->second);
    }
  }
  // The whole pak failed, not this entry: the reason alone is what the player shows.
  if (const auto& refusal = context.pak_refusal(); !refusal.empty()) return SchemeResponse::text_error(refusal);
  return SchemeResponse::text_error("pak 内に見つかりません: " + path);
}

}  // namespace

SchemeResponse gamedata_response(const HostContext& context, std::string_view uri_path) {
  return readable_across_origins(pak_or_folder_response(context, uri_path));
}

}  // namespace pokira
