#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "builtin_pages.hpp"
#include "command_line.hpp"
#include "headless_export.hpp"

// The headless export on its own, linked without GTK, WebKit or GStreamer: a build server's export
// starts as fast as a bare process. It takes the same command line as pokira-player --export.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto command_line = pokira::parse_command_line(arguments);
  const auto* request = command_line ? std::get_if<pokira::HeadlessExport>(&command_line.value()) : nullptr;
  if (request == nullptr) {
    std::cerr << (command_line ? "使い方: pokira-export --export 書き出し先 [--release | --web] [プロジェクトフォルダ]"
                               : command_line.error())
              << std::endl;
    return 2;
  }
  return pokira::run_headless_export(*request, pokira::builtin_page_table());
}
