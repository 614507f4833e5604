#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "result.hpp"

namespace pokira {

// The main window: "--automation" first lets WebKitWebDriver drive it; the next argument is a
// project folder candidate.
struct WindowLaunch {
  bool automation = false;
  std::optional<std::string> first_arg;
};

// What an export makes: a check build (plain gamedata folder), a release build (gamedata.pak), or
// the web game (a folder that any browser plays, and its zip).
enum class ExportKind { check, release, web };

// "--export DEST [--release | --web] [PROJECT]": the export without a window, for build servers.
struct HeadlessExport {
  std::string destination;
  ExportKind kind = ExportKind::check;
  std::optional<std::string> project;
};

using CommandLine = std::variant<WindowLaunch, HeadlessExport>;

// The arguments after the program name; a malformed export request is refused with the usage text.
Result<CommandLine> parse_command_line(const std::vector<std::string>& arguments);

}  // namespace pokira
