/*
 * Registers the commands that connect the studio page to the phone preview server. Starting one
 * builds the set of files from the current project, passes it to the server and replies with the
 * addresses and a QR code. Later calls act on that same server: publishing replaces its documents,
 * and status, restart and stop go straight through to it. The handlers keep references to the
 * server and the context, so both must outlive the table, while the page source is copied.
 */
#include "preview_commands.hpp"

#include "project_root.hpp"
#include "qr_code.hpp"

namespace pokira {

using nlohmann::json;
using nlohmann::ordered_json;

void add_preview_commands(CommandTable& table, PreviewServer& server, const HostContext& context, const PageSource& pages) {
  table.add({"phone_preview_start", {{"localNetwork", ArgType::Boolean}}, RunMode::AtOnce,
             [&server, &context, pages](const json& args) -> CommandResult {
               // The folder is resolved on each start, so a preview that is already running keeps
               // the project it was started with.
               const auto project = resolve_project_root(context);
               if (!project) return Error{"プロジェクトフォルダが選ばれていません"};
               auto files = PreviewFiles::make(pages, *project);
               if (!files) return Error{files.error()};
               const auto started = server.start(std::move(files).value(), args["localNetwork"].get<bool>());
               if (!started) return Error{started.error()};
               const auto rows = qr_code_rows(started.value().urls.front());
               return ordered_json{{"urls", started.value().urls},
                                   {"localNetwork", started.value().local_network},
                                   {"qr", rows ? ordered_json(*rows) : ordered_json(nullptr)}};
             }});
  table.add({"phone_preview_stop", {}, RunMode::AtOnce, [&server](const json&) -> CommandResult {
               server.stop();
               return ordered_json(nullptr);
             }});
  table.add({"phone_preview_status", {}, RunMode::AtOnce,
             [&server](const json&) -> CommandResult { return server.status(); }});
  // The documents come as one JSON text {path: text}: the command table's arguments are plain values.
  table.add({"phone_preview_publish", {{"documents", ArgType::Text}}, RunMode::AtOnce,
             [&server](const json& args) -> CommandResult {
               // With exceptions turned off, broken JSON gives a discarded value that is not an
               // object, so the check below refuses it along with arrays and plain values.
               const auto documents = json::parse(args["documents"].get_ref<const std::string&>(), nullptr, false);
               if (!documents.is_object()) return Error{"phone_preview_publish: documents は {パス: 本文} の JSON にしてください"};
               PreviewFiles::Documents texts;
               for (const auto& [path, text] : documents.items()) {
                 if (!text.is_string()) return Error{"phone_preview_publish: " + path + " の本文が文字列ではありません"};
                 texts.emplace(path, text.get<std::string>());
               }
               // Reached only when every entry was text, so one bad document leaves the published
               // set as it was.
               server.publish(std::move(texts));
               return ordered_json(nullptr);
             }});
  table.add({"phone_preview_restart", {}, RunMode::AtOnce, [&server](const json&) -> CommandResult {
               server.restart_devices();
               return ordered_json(nullptr);
             }});
}

}  // namespace pokira
