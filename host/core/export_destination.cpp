/*
 * Decides whether an export may use a chosen folder and executable name, by comparing paths,
 * looking up reserved names and going through what the folder already holds. The two content
 * checks share one loop and differ in the predicate they pass to it. Each check returns an empty
 * value to accept or a text for the user to refuse, and none of them changes the disk.
 */
#include "export_destination.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "folder_listing.hpp"
#include "paths.hpp"
#include "temporary_name.hpp"
#include "text_join.hpp"

namespace pokira {
namespace {

// Compares whole components, so "/w/game2" is not within "/w/game" although the text begins alike.
// Equal paths count as within. The disk is not consulted, so links are not resolved here.
bool lies_within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto inner_part = inner.begin();
  for (const auto& outer_part : outer) {
    if (inner_part == inner.end() || *inner_part != outer_part) return false;
    ++inner_part;
  }
  return true;
}

bool is_earlier_executable(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  // Looks at the entry itself rather than through a link, so a link to an executable does not pass
  // as an earlier export's.
  const auto status = entry.symlink_status(error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

bool is_export_data_name(std::string_view name) {
  // The string_view makes this a comparison of text, not of pointers. It is exact, so "GameData"
  // does not match.
  return std::find(std::begin(kExportDataNames), std::end(kExportDataNames), name) != std::end(kExportDataNames);
}

// The host's own temporary names are an export's too: a killed export leaves them, and the next one
// removes them.
bool belongs_to_an_export(const std::filesystem::directory_entry& entry) {
  const auto name = entry.path().filename().native();
  return is_export_data_name(name) || is_temporary_name(name) || is_earlier_executable(entry);
}

// Executables have no place here, so a player left by a desktop export makes the folder unusable
// for a web export.
bool belongs_to_a_web_export(const std::filesystem::directory_entry& entry) {
  const auto name = entry.path().filename().native();
  return std::find(std::begin(kWebExportNames), std::end(kWebExportNames), name) != std::end(kWebExportNames) ||
         is_temporary_name(name);
}

Result<std::monostate> check_contents(const std::filesystem::path& destination,
                                      bool (*belongs)(const std::filesystem::directory_entry&)) {
  const auto entries = sorted_folder_entries(destination);
  if (!entries) return std::monostate{};
  std::vector<std::string> unrelated;
  for (const auto& entry : entries.value()) {
    if (!belongs(entry)) unrelated.push_back(path_text(entry.path().filename()));
    // Five names are enough for the message, so the loop need not judge the rest of a large
    // folder; the listing is sorted, which makes them the first five.
    if (unrelated.size() == 5) break;
  }
  if (unrelated.empty()) return std::monostate{};
  return Error{"空のフォルダか、前に書き出した場所を選んでください。\n選ばれた場所には、書き出しと関係のないものがあります: " +
               join_texts(unrelated, " / ")};
}

}  // namespace

Result<std::monostate> check_no_overlap(const std::string& project_display, const std::string& destination_display) {
  const std::filesystem::path project(project_display);
  const std::filesystem::path destination(destination_display);
  // Both directions matter: with the project at "/w/game", the first test catches "/w/game/out"
  // and the second "/w", while "/w/out" passes.
  if (!lies_within(destination, project) && !lies_within(project, destination)) return std::monostate{};
  const std::string indent(13, ' ');
  return Error{"プロジェクトと重なる場所へは書き出せません。\n" + indent +
               "プロジェクトの中に書き出すと、写している最中に写した物まで写し続けてしまいます。\n\n" + indent +
               "プロジェクト: " + project_display + "\n書き出し先: " + destination_display + "\n\n" + indent +
               "プロジェクトの外に、空のフォルダを作って選んでください。"};
}

// Takes the name as it will stand on disk, after sanitizing, so a game titled "gamedata" is
// refused here.
Result<std::monostate> check_exe_name(const std::string& exe_name) {
  if (!is_export_data_name(exe_name)) return std::monostate{};
  return Error{"ゲームの名前「" + exe_name + "」は書き出すデータや説明書と同じ名前になるので使えません。\n" +
               "プロジェクト設定の実行ファイル名を別の名前にしてください。"};
}

Result<std::monostate> check_destination_contents(const std::filesystem::path& destination) {
  return check_contents(destination, belongs_to_an_export);
}

Result<std::monostate> check_web_destination_contents(const std::filesystem::path& destination) {
  return check_contents(destination, belongs_to_a_web_export);
}

}  // namespace pokira
