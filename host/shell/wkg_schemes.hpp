#pragma once

#include <filesystem>
#include <optional>

#include <webkit2/webkit2.h>

#include "host_context.hpp"
#include "page_table.hpp"

namespace pokira {

// What the three schemes serve: the built-in page table (pokira), the external web root (webui)
// and the game data (gamedata). Lives as long as the web context.
struct SchemeSources {
  const HostContext* context;
  std::optional<std::filesystem::path> web_root;
  PageTable pages;
};

// Registers pokira, webui and gamedata as secure, CORS-enabled schemes answered by the host.
void register_schemes(WebKitWebContext* web_context, const SchemeSources& sources);

// The address of a page or file under a scheme: "gamedata://app/" + path.
std::string scheme_url(const char* scheme, const std::string& path);

}  // namespace pokira
