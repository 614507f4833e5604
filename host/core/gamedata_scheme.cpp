#include "gamedata_scheme.hpp"

#include "pak_mode.hpp"
#include "project_root.hpp"

namespace pokira {

SchemeResponse gamedata_response(const HostContext& context, std::string_view uri_path) {
  if (is_pak_mode(context.exe_folder())) {
    return SchemeResponse::text_error("pak 内に見つかりません: " + request_path(uri_path));
  }
  return gamedata_folder_response(data_root(context), uri_path);
}

}  // namespace pokira
