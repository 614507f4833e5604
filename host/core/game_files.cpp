/*
 * Gathers what an export takes from a project by walking it depth first. A recursive helper lists
 * one folder at a time and appends to a single GameFiles shared by the whole walk, so the lists
 * keep listing order. The first error ends the walk and nothing gathered so far is returned.
 */
#include "game_files.hpp"

#include "export_exclusion.hpp"
#include "file_read.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

using Kind = ConfinedRoot::Entry::Kind;

// prefix is "" at the root and otherwise ends in "/", so "assets/" and "bg.png" join to
// "assets/bg.png".
Result<std::monostate> collect(const ConfinedRoot& project, const std::string& prefix, GameFiles& found) {
  const auto entries = project.list(prefix);
  if (!entries) return Error{entries.error()};
  for (const auto& entry : entries.value()) {
    const auto name = path_text(entry.name);
    if (name == ".release") continue;
    const auto relative = prefix + name;
    switch (entry.kind) {
      case Kind::Folder:
        if (is_excluded(name, true)) break;
        // Pushed before its contents, so a parent always precedes its subfolders in the list.
        found.folders.push_back(relative);
        if (auto inner = collect(project, relative + "/", found); !inner) return inner;
        break;
      case Kind::File:
        if (is_excluded(name, false)) break;
        // A game can never load a file past the served ceiling, so the export stops rather than ship it.
        if (entry.size > kServedFileLimit) {
          return Error{"大きすぎて書き出せません: " + relative + "（" + std::to_string(entry.size >> 20) + " MiB、上限 " +
                       std::to_string(kServedFileLimit >> 20) + " MiB）"};
        }
        found.files.push_back({relative, entry.size});
        break;
      case Kind::Skipped:
        // An entry of this kind is tested both as folder and as file, and reported only when
        // neither rule excludes it.
        if (!is_excluded(name, true) && !is_excluded(name, false)) found.skipped.push_back(relative + ": " + entry.skip_reason);
        break;
    }
  }
  return std::monostate{};
}

}  // namespace

Result<GameFiles> collect_game_files(const ConfinedRoot& project) {
  GameFiles found;
  if (auto collected = collect(project, "", found); !collected) return Error{collected.error()};
  return found;
}

}  // namespace pokira
