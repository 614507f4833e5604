/*
 * Binds each command name the page can call to the code that carries it out. A handler takes its
 * checked-out arguments from JSON, finds the project through the context, calls the function that
 * does the work and turns its Result into JSON or an error. Commands that open a dialog run in the
 * background and answer null when the user cancels; the rest run at once. Exports also send
 * progress events to the page while they work.
 */
#include "host_commands.hpp"

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "asset_scan.hpp"
#include "audio_files.hpp"
#include "backup_runs.hpp"
#include "backups.hpp"
#include "environment.hpp"
#include "export_game.hpp"
#include "new_project.hpp"
#include "player_template.hpp"
#include "project_commands.hpp"
#include "project_file_save.hpp"
#include "project_root.hpp"
#include "recovery_journal.hpp"
#include "web_export.hpp"

namespace pokira {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// For work that has nothing to hand back: success becomes JSON null, the same answer a cancelled
// dialog gives elsewhere.
CommandResult null_or_error(const Result<std::monostate>& result) {
  if (!result) return Error{result.error()};
  return ordered_json(nullptr);
}

// Success becomes a JSON string. The null of a cancelled dialog is returned by the handlers before
// they get here.
CommandResult text_or_null(const Result<std::string>& result) {
  if (!result) return Error{result.error()};
  return ordered_json(result.value());
}

// args must hold name as text: the const lookup adds no missing key, and get_ref throws on another
// type. The reference points into args and lives only as long as it does.
const std::string& text_arg(const json& args, const char* name) { return args[name].get_ref<const std::string&>(); }

// Built from kAudioExtensions, so the dialog offers exactly the extensions in that list.
FileFilter audio_filter() {
  FileFilter filter{"音源", {}};
  for (const char* extension : kAudioExtensions) filter.extensions.emplace_back(extension);
  return filter;
}

// Each step reaches the page as a pair, for example ["データを写しています", 23]. The callback keeps a
// reference to platform, which must outlive the export.
ExportProgress progress_events(HostPlatform& platform) {
  return [&platform](const std::string& step, unsigned percent) {
    platform.emit_event("export:progress", ordered_json::array({step, percent}));
  };
}

}  // namespace

// The handlers keep references to context, platform and its dialogs, so all of these must outlive
// the table.
void add_host_commands(CommandTable& table, HostContext& context, HostPlatform& platform) {
  const auto text = ArgType::Text;
  Dialogs& dialogs = platform.dialogs;

  table.add({"project_root", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return project_root(context); }});
  table.add({"external_assets_root", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return external_assets_root(context); }});
  table.add({"is_release", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return ordered_json(is_release(context)); }});

  // The handler waits for the user's choice, so it runs in the background. A cancelled dialog
  // returns before open_project and leaves the current project as it was.
  table.add({"open_project_folder", {}, RunMode::Background, [&context, &dialogs](const json&) -> CommandResult {
               const auto folder = dialogs.pick_folder("プロジェクトフォルダを選ぶ");
               if (!folder) return ordered_json(nullptr);
               return text_or_null(open_project(context, *folder));
             }});
  // The title arrives with the call, before the folder is picked; cancelling creates nothing.
  table.add({"new_project_folder", {{"title", text}}, RunMode::Background,
             [&context, &dialogs](const json& args) -> CommandResult {
               const auto folder = dialogs.pick_folder("新しいプロジェクトを作る場所を選ぶ（空のフォルダ）");
               if (!folder) return ordered_json(nullptr);
               return text_or_null(create_project_folder(context, *folder, text_arg(args, "title")));
             }});
  table.add({"save_project_file", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce,
             [&context](const json& args) -> CommandResult {
               return text_or_null(save_project_file(data_root(context), text_arg(args, "relPath"),
                                                     text_arg(args, "contents"), std::time(nullptr)));
             }});
  // Saves a set of files as one run, then prunes the backups to keep. The answer names the
  // generation and the run of that save.
  table.add({"save_project", {{"files", ArgType::FileTexts}, {"keep", ArgType::UnsignedInteger}, {"automatic", ArgType::Boolean}},
             RunMode::AtOnce,
             [&context](const json& args) -> CommandResult {
               std::vector<ProjectFileText> files;
               for (const auto& file : args["files"]) files.push_back({file["relPath"], file["contents"]});
               // Looked up once, so that the save and the pruning work on the same folder even if
               // the current project changes in between.
               const auto base = data_root(context);
               const auto saved = save_project(base, files, std::time(nullptr),
                                               args["automatic"].get<bool>() ? SavedBy::Autosave : SavedBy::Author);
               if (!saved) return Error{saved.error()};
               // Pruning starts only after a successful save. An error from it is answered as the
               // command's error although the save has already gone through.
               const auto pruned = prune_backups(base, args["keep"].get<std::uint64_t>());
               if (!pruned) return Error{pruned.error()};
               return ordered_json{{"generation", saved.value().generation}, {"run", saved.value().run}};
             }});
  // The recovery journal belongs to a project the studio edits; without one there is nothing to keep.
  const auto project_for_recovery = [&context]() -> Result<std::filesystem::path> {
    if (auto project = resolve_project_root(context)) return *project;
    return Error{"プロジェクトフォルダが選ばれていません"};
  };
  // project_for_recovery is a local of this function, so the handlers capture a copy of it; the
  // context it refers to lives on outside.
  table.add({"write_recovery", {{"text", text}}, RunMode::AtOnce,
             [project_for_recovery](const json& args) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               return null_or_error(write_recovery_journal(project.value(), text_arg(args, "text")));
             }});
  table.add({"clear_recovery", {}, RunMode::AtOnce, [project_for_recovery](const json&) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               return null_or_error(clear_recovery_journal(project.value()));
             }});
  table.add({"read_recovery", {}, RunMode::AtOnce, [project_for_recovery](const json&) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               const auto state = read_recovery_state(project.value());
               if (!state) return Error{state.error()};
               // All three keys are present in every answer: "journal" and "interrupted" stay null
               // unless there is something to report, so the page can test the values without
               // looking for the keys.
               ordered_json answer{{"journal", nullptr}, {"generation", state.value().generation}, {"interrupted", nullptr}};
               if (state.value().journal) answer["journal"] = *state.value().journal;
               if (const auto& left = state.value().interrupted) {
                 // Tells apart what an interrupted save had written and what it had not.
                 answer["interrupted"] = {{"written", left->written}, {"unwritten", left->unwritten}};
               }
               return answer;
             }});
  // The same pruning that follows a save, on its own; it answers with the result of prune_backups.
  table.add({"prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce,
             [&context](const json& args) -> CommandResult {
               const auto deleted = prune_backups(data_root(context), args["keep"].get<std::uint64_t>());
               if (!deleted) return Error{deleted.error()};
               return ordered_json(deleted.value());
             }});
  // Needs a chosen project, as the recovery commands do, and fails with the same message without
  // one.
  table.add({"list_backup_runs", {}, RunMode::AtOnce, [project_for_recovery](const json&) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               const auto runs = list_backup_runs(project.value());
               if (!runs) return Error{runs.error()};
               return backup_runs_json(runs.value());
             }});
  table.add({"read_backup_file", {{"run", text}, {"relPath", text}}, RunMode::AtOnce,
             [project_for_recovery](const json& args) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               return text_or_null(read_backup_file(project.value(), text_arg(args, "run"), text_arg(args, "relPath")));
             }});
  table.add({"rescan_assets", {}, RunMode::AtOnce, [&context](const json&) -> CommandResult {
               return text_or_null(rescan_assets(data_root(context), std::cerr));
             }});
  table.add({"list_audio", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return ordered_json(list_audio(data_root(context), std::cerr)); }});
  // The picked file may lie anywhere; import_audio_file gets its path together with the data root.
  table.add({"import_audio_file", {}, RunMode::Background, [&context, &dialogs](const json&) -> CommandResult {
               const auto picked = dialogs.pick_file("音源にするファイルを選ぶ", audio_filter());
               if (!picked) return ordered_json(nullptr);
               return text_or_null(import_audio_file(data_root(context), *picked));
             }});
  table.add({"save_report", {{"text", text}}, RunMode::AtOnce, [&context](const json& args) -> CommandResult {
               return text_or_null(save_report(context, text_arg(args, "text")));
             }});
  table.add({"open_url", {{"url", text}}, RunMode::AtOnce, [&platform](const json& args) -> CommandResult {
               const auto& url = text_arg(args, "url");
               // Checked before the launch, so an address refused here never reaches the system's
               // URL handler.
               if (!is_web_url(url)) return Error{"http/https のURLのみ開けます"};
               if (const auto launched = platform.launch_url(url); !launched) return Error{launched.error()};
               return ordered_json(nullptr);
             }});
  table.add({"export_game", {{"title", text}, {"release", ArgType::Boolean}}, RunMode::Background,
             [&context, &platform](const json& args) -> CommandResult {
               // Looked up before the dialog opens, so a missing player is reported without first
               // asking for a destination.
               const auto player = find_player_template(environment_value("POKIRA_PLAYER"), context.exe_folder());
               if (!player) return Error{player.error()};
               // Fixed before the dialog, so switching projects while it is open does not change
               // what is exported.
               const auto project = data_root(context);
               const auto destination = platform.dialogs.pick_folder("書き出す場所を選ぶ");
               if (!destination) return ordered_json(nullptr);
               const ExportRequest request{project, *destination, player.value(), text_arg(args, "title"),
                                           args["release"].get<bool>()};
               return export_game(request, progress_events(platform));
             }});
  // Needs no player template: the player page comes from platform.pages. As in export_game, the
  // project is fixed before the dialog opens.
  table.add({"export_web_game", {{"title", text}}, RunMode::Background,
             [&context, &platform](const json& args) -> CommandResult {
               const auto project = data_root(context);
               const auto destination = platform.dialogs.pick_folder("Web 版を書き出すフォルダを選ぶ");
               if (!destination) return ordered_json(nullptr);
               return export_web_game({project, *destination, platform.pages, text_arg(args, "title")},
                                      progress_events(platform));
             }});
}

}  // namespace pokira
