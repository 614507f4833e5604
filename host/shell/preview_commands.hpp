#pragma once

#include "command_table.hpp"
#include "host_context.hpp"
#include "page_source.hpp"
#include "soup_preview_server.hpp"

namespace pokira {

// The studio's "スマホで試す": start and stop the phone preview, hand it the documents, list the
// devices and start the game again on them.
void add_preview_commands(CommandTable& table, PreviewServer& server, const HostContext& context, const PageSource& pages);

}  // namespace pokira
