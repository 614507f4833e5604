#include "host_commands.hpp"

#include <string>
#include <utility>
#include <vector>

#include "project_commands.hpp"

namespace pokira {
namespace {

Command unavailable_command(std::string name, std::vector<ArgSpec> args, RunMode mode) {
  auto message = "「" + name + "」はこの版ではまだ使えません";
  return {std::move(name), std::move(args), mode,
          [message = std::move(message)](const nlohmann::json&) -> CommandResult { return Error{message}; }};
}

}  // namespace

void add_host_commands(CommandTable& table, HostContext& context) {
  const auto text = ArgType::Text;

  table.add({"project_root", {}, RunMode::AtOnce,
             [&context](const nlohmann::json&) -> CommandResult { return project_root(context); }});
  table.add({"external_assets_root", {}, RunMode::AtOnce,
             [&context](const nlohmann::json&) -> CommandResult { return external_assets_root(context); }});
  table.add({"is_release", {}, RunMode::AtOnce,
             [&context](const nlohmann::json&) -> CommandResult { return nlohmann::json(is_release(context)); }});

  table.add(unavailable_command("open_project_folder", {}, RunMode::Background));
  table.add(unavailable_command("new_project_folder", {{"title", text}}, RunMode::Background));
  table.add(unavailable_command("save_project_file", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce));
  table.add(unavailable_command("prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce));
  table.add(unavailable_command("rescan_assets", {}, RunMode::AtOnce));
  table.add(unavailable_command("list_audio", {}, RunMode::AtOnce));
  table.add(unavailable_command("import_audio_file", {}, RunMode::Background));
  table.add(unavailable_command("save_report", {{"text", text}}, RunMode::AtOnce));
  table.add(unavailable_command("open_url", {{"url", text}}, RunMode::AtOnce));
  table.add(unavailable_command("export_game", {{"title", text}, {"release", ArgType::Boolean}},
                                RunMode::Background));
}

}  // namespace pokira
