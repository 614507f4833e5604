/*
 * Turns the program's arguments into either a window launch or an export request. Only "--export"
 * in first place leads to parse_export, which refuses what it does not understand; other command
 * lines open the window, where surplus arguments are ignored.
 */
#include "command_line.hpp"

namespace pokira {
namespace {

const std::string usage = "使い方: pokira-player --export 書き出し先 [--release | --web] [プロジェクトフォルダ]";

Result<CommandLine> parse_export(const std::vector<std::string>& arguments) {
  // A leading "--" counts as a missing destination, so "--export --release" does not export into a
  // folder of that name.
  if (arguments.size() < 2 || arguments[1].starts_with("--")) return Error{"書き出し先がありません\n" + usage};
  HeadlessExport request{arguments[1], ExportKind::check, std::nullopt};
  for (std::size_t index = 2; index < arguments.size(); ++index) {
    const auto& argument = arguments[index];
    if (argument == "--release" || argument == "--web") {
      const auto kind = argument == "--release" ? ExportKind::release : ExportKind::web;
      // check doubles as "no kind chosen yet": repeating the same option passes, and only a
      // different second one is refused.
      if (request.kind != ExportKind::check && request.kind != kind) {
        return Error{"--release と --web は同時に指定できません\n" + usage};
      }
      request.kind = kind;
    } else if (argument.starts_with("--")) {
      return Error{"不明なオプションです: " + argument + "\n" + usage};
    } else if (request.project) {
      return Error{"プロジェクトフォルダは1つだけ指定できます: " + argument + "\n" + usage};
    } else {
      request.project = argument;
    }
  }
  return CommandLine{request};
}

}  // namespace

Result<CommandLine> parse_command_line(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "--export") return parse_export(arguments);
  WindowLaunch launch;
  // WebKitWebDriver starts the browser it drives with "--automation" before the arguments the test
  // gives; it is the one word that is never a project folder.
  std::size_t first = 0;
  if (!arguments.empty() && arguments[0] == "--automation") {
    launch.automation = true;
    ++first;
  }
  // first is 1 after "--automation" and 0 otherwise, so the project candidate is found in both
  // forms.
  if (arguments.size() > first) launch.first_arg = arguments[first];
  return CommandLine{launch};
}

}  // namespace pokira
