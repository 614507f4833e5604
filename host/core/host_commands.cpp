#include "host_commands.hpp"

#include <cctype>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "asset_scan.hpp"
#include "audio_files.hpp"
#include "backup_text.hpp"
#include "backup_runs.hpp"
#include "backups.hpp"
#include "dropped_import.hpp"
#include "environment.hpp"
#include "export_game.hpp"
#include "file_read.hpp"
#include "paths.hpp"
#include "named_files.hpp"
#include "new_project.hpp"
#include "picture_import.hpp"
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

CommandResult null_or_error(const Result<std::monostate>& result) {
  if (!result) return Error{result.error()};
  return ordered_json(nullptr);
}

CommandResult text_or_null(const Result<std::string>& result) {
  if (!result) return Error{result.error()};
  return ordered_json(result.value());
}

const std::string& text_arg(const json& args, const char* name) { return args[name].get_ref<const std::string&>(); }

FileFilter audio_filter() {
  FileFilter filter{"音源", {}};
  for (const char* extension : kAudioExtensions) filter.extensions.emplace_back(extension);
  return filter;
}

// "file:///home/a/%E7%AA%AF" for a local path: every byte but the unreserved ones and "/" escaped.
std::string file_url(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char character : path.native()) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte) != 0 || byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~') {
      url += character;
    } else {
      url += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return url;
}

FileFilter picture_filter() {
  FileFilter filter{"画像（PNG・JPEG・WebP）", {}};
  for (const char* extension : kPictureExtensions) filter.extensions.emplace_back(extension);
  return filter;
}

// Files the command put in the project, as the watcher will find them.
void note_written(OwnWrites& own, const std::filesystem::path& file) {
  if (const auto bytes = read_whole_file(file, kPictureFileLimit)) own.wrote(file, bytes.value());
}

CommandResult picture_import_answer(HostPlatform& platform, const std::filesystem::path& base,
                                    const PictureImport& imported, const std::vector<std::string>& sounds = {}) {
  for (const auto& picture : imported.pictures) note_written(platform.own_writes, base / "assets" / (picture.id + ".png"));
  for (const auto& sound : sounds) note_written(platform.own_writes, base / sound);
  auto pictures = ordered_json::array();
  for (const auto& picture : imported.pictures) {
    pictures.push_back({{"id", picture.id}, {"file", picture.file}, {"w", picture.w}, {"h", picture.h}});
  }
  return ordered_json{{"pictures", pictures},
                      {"notes", imported.notes},
                      {"refused", imported.refused},
                      {"manifest", imported.manifest},
                      {"sounds", sounds}};
}

ExportProgress progress_events(HostPlatform& platform) {
  return [&platform](const std::string& step, unsigned percent) {
    platform.emit_event("export:progress", ordered_json::array({step, percent}));
  };
}

}  // namespace

void add_host_commands(CommandTable& table, HostContext& context, HostPlatform& platform) {
  const auto text = ArgType::Text;
  Dialogs& dialogs = platform.dialogs;

  table.add({"project_root", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return project_root(context); }});
  table.add({"external_assets_root", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return external_assets_root(context); }});
  table.add({"is_release", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return ordered_json(is_release(context)); }});

  table.add({"open_project_folder", {}, RunMode::Background, [&context, &dialogs](const json&) -> CommandResult {
               const auto folder = dialogs.pick_folder("プロジェクトフォルダを選ぶ");
               if (!folder) return ordered_json(nullptr);
               return text_or_null(open_project(context, *folder));
             }});
  table.add({"new_project_folder", {{"title", text}}, RunMode::Background,
             [&context, &dialogs](const json& args) -> CommandResult {
               const auto folder = dialogs.pick_folder("新しいプロジェクトを作る場所を選ぶ（空のフォルダ）");
               if (!folder) return ordered_json(nullptr);
               return text_or_null(create_project_folder(context, *folder, text_arg(args, "title")));
             }});
  table.add({"save_project_file", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce,
             [&context, &platform](const json& args) -> CommandResult {
               const auto& contents = text_arg(args, "contents");
               const OwnWrites::Writing writing(platform.own_writes);
               const auto saved = save_project_file(data_root(context), text_arg(args, "relPath"), contents, std::time(nullptr));
               if (saved) platform.own_writes.wrote(saved.value(), contents);
               return text_or_null(saved);
             }});
  table.add({"save_project", {{"files", ArgType::FileTexts}, {"keep", ArgType::UnsignedInteger}, {"automatic", ArgType::Boolean}},
             RunMode::AtOnce,
             [&context, &platform](const json& args) -> CommandResult {
               std::vector<ProjectFileText> files;
               for (const auto& file : args["files"]) files.push_back({file["relPath"], file["contents"]});
               const auto base = data_root(context);
               const OwnWrites::Writing writing(platform.own_writes);
               // Noted whether or not each was written: a file holding other text is still another program's.
               for (const auto& file : files) {
                 if (const auto target = confined_join(base, file.path)) platform.own_writes.wrote(target.value(), file.text);
               }
               const auto saved = save_project(base, files, std::time(nullptr),
                                               args["automatic"].get<bool>() ? SavedBy::Autosave : SavedBy::Author);
               if (!saved) return Error{saved.error()};
               const auto pruned = prune_backups(base, args["keep"].get<std::uint64_t>());
               if (!pruned) return Error{pruned.error()};
               return ordered_json{{"generation", saved.value().generation}, {"run", saved.value().run}};
             }});
  // The recovery journal belongs to a project the studio edits; without one there is nothing to keep.
  const auto project_for_recovery = [&context]() -> Result<std::filesystem::path> {
    if (auto project = resolve_project_root(context)) return *project;
    return Error{"プロジェクトフォルダが選ばれていません"};
  };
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
               ordered_json answer{{"journal", nullptr}, {"generation", state.value().generation}, {"interrupted", nullptr}};
               if (state.value().journal) answer["journal"] = *state.value().journal;
               if (const auto& left = state.value().interrupted) {
                 answer["interrupted"] = {{"written", left->written}, {"unwritten", left->unwritten}};
               }
               return answer;
             }});
  // Recordings lie beside the game data; snapshots under .pokira, with the studio's other own files.
  const auto names_or_error = [](const Result<std::vector<std::string>>& names) -> CommandResult {
    if (!names) return Error{names.error()};
    return ordered_json(names.value());
  };
  table.add({"list_recordings", {}, RunMode::AtOnce, [&context, names_or_error](const json&) -> CommandResult {
               return names_or_error(list_named_files(data_root(context), recordings_folder()));
             }});
  table.add({"rename_recording", {{"from", text}, {"to", text}}, RunMode::AtOnce, [&context](const json& args) -> CommandResult {
               return null_or_error(rename_named_file(data_root(context), recordings_folder(), text_arg(args, "from"), text_arg(args, "to")));
             }});
  table.add({"delete_recording", {{"name", text}}, RunMode::AtOnce, [&context](const json& args) -> CommandResult {
               return null_or_error(delete_named_file(data_root(context), recordings_folder(), text_arg(args, "name")));
             }});
  table.add({"list_snapshots", {}, RunMode::AtOnce, [project_for_recovery, names_or_error](const json&) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               return names_or_error(list_named_files(project.value(), snapshots_folder()));
             }});
  table.add({"write_snapshot", {{"name", text}, {"text", text}}, RunMode::AtOnce, [project_for_recovery](const json& args) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               return null_or_error(write_named_file(project.value(), snapshots_folder(), text_arg(args, "name"), text_arg(args, "text")));
             }});
  table.add({"read_snapshot", {{"name", text}}, RunMode::AtOnce, [project_for_recovery](const json& args) -> CommandResult {
               const auto project = project_for_recovery();
               if (!project) return Error{project.error()};
               const auto read = read_named_file(project.value(), snapshots_folder(), text_arg(args, "name"));
               if (!read) return Error{read.error()};
               return ordered_json(read.value());
             }});
  table.add({"prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce,
             [&context](const json& args) -> CommandResult {
               const auto deleted = prune_backups(data_root(context), args["keep"].get<std::uint64_t>());
               if (!deleted) return Error{deleted.error()};
               return ordered_json(deleted.value());
             }});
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
  table.add({"keep_backup", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce,
             [&context](const json& args) -> CommandResult {
               return text_or_null(keep_text_as_backup(data_root(context), text_arg(args, "relPath"),
                                                       text_arg(args, "contents"), std::time(nullptr)));
             }});
  table.add({"watch_project", {}, RunMode::AtOnce, [&context, &platform](const json&) -> CommandResult {
               if (platform.watch_project) platform.watch_project(data_root(context));
               return ordered_json(nullptr);
             }});
  table.add({"list_audio", {}, RunMode::AtOnce,
             [&context](const json&) -> CommandResult { return ordered_json(list_audio(data_root(context), std::cerr)); }});
  table.add({"import_audio_file", {}, RunMode::Background, [&context, &dialogs, &platform](const json&) -> CommandResult {
               const auto picked = dialogs.pick_file("音源にするファイルを選ぶ", audio_filter());
               if (!picked) return ordered_json(nullptr);
               const OwnWrites::Writing writing(platform.own_writes);
               const auto imported = import_audio_file(data_root(context), *picked);
               if (imported) note_written(platform.own_writes, data_root(context) / imported.value());
               return text_or_null(imported);
             }});
  table.add({"import_pictures", {{"group", text}}, RunMode::Background,
             [&context, &platform](const json& args) -> CommandResult {
               const auto picked = platform.dialogs.pick_files("取り込む画像を選ぶ", picture_filter());
               if (picked.empty()) return ordered_json(nullptr);
               const OwnWrites::Writing writing(platform.own_writes);
               const auto base = data_root(context);
               const auto imported = import_pictures(base, text_arg(args, "group"), picked, platform.to_png, std::cerr);
               if (!imported) return Error{imported.error()};
               return picture_import_answer(platform, base, imported.value());
             }});
  table.add({"import_dropped_files", {{"group", text}}, RunMode::Background,
             [&context, &platform](const json& args) -> CommandResult {
               const auto dropped = platform.take_dropped_files ? platform.take_dropped_files()
                                                                : std::vector<std::filesystem::path>{};
               if (dropped.empty()) return ordered_json(nullptr);
               const OwnWrites::Writing writing(platform.own_writes);
               const auto base = data_root(context);
               const auto imported = import_dropped_files(base, text_arg(args, "group"), dropped, platform.to_png, std::cerr);
               if (!imported) return Error{imported.error()};
               return picture_import_answer(platform, base, imported.value().pictures, imported.value().sounds);
             }});
  table.add({"save_report", {{"text", text}}, RunMode::AtOnce, [&context](const json& args) -> CommandResult {
               return text_or_null(save_report(context, text_arg(args, "text")));
             }});
  table.add({"open_url", {{"url", text}}, RunMode::AtOnce, [&platform](const json& args) -> CommandResult {
               const auto& url = text_arg(args, "url");
               if (!is_web_url(url)) return Error{"http/https のURLのみ開けます"};
               if (const auto launched = platform.launch_url(url); !launched) return Error{launched.error()};
               return ordered_json(nullptr);
             }});
  // The file manager is the system's handler of a folder's file address.
  table.add({"show_folder", {{"relPath", text}}, RunMode::AtOnce, [&context, &platform](const json& args) -> CommandResult {
               const auto folder = confined_join(data_root(context), text_arg(args, "relPath"));
               if (!folder) return Error{folder.error()};
               std::error_code error;
               if (std::filesystem::symlink_status(folder.value(), error).type() != std::filesystem::file_type::directory) {
                 return Error{"フォルダがありません: " + text_arg(args, "relPath")};
               }
               if (const auto launched = platform.launch_url(file_url(folder.value())); !launched) return Error{launched.error()};
               return ordered_json(nullptr);
             }});
  table.add({"export_game", {{"title", text}, {"release", ArgType::Boolean}}, RunMode::Background,
             [&context, &platform](const json& args) -> CommandResult {
               const auto player = find_player_template(environment_value("POKIRA_PLAYER"), context.exe_folder());
               if (!player) return Error{player.error()};
               const auto project = data_root(context);
               const auto destination = platform.dialogs.pick_folder("書き出す場所を選ぶ");
               if (!destination) return ordered_json(nullptr);
               const ExportRequest request{project, *destination, player.value(), text_arg(args, "title"),
                                           args["release"].get<bool>()};
               return export_game(request, progress_events(platform));
             }});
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
