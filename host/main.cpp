/*
 * Parses the command line and hands control to the headless export or the windowed shell. The exit
 * code is 2 for a command line that cannot be parsed, 1 for a shell that throws and 0 after a
 * normal close; the export returns its own.
 */
#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app.hpp"
#include "builtin_pages.hpp"
#include "command_line.hpp"
#include "headless_export.hpp"

int main(int argc, char** argv) {
  // The program name is skipped, but only when there is one: with argc at 0 the list is simply
  // empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto command_line = pokira::parse_command_line(arguments);
  if (!command_line) {
    std::cerr << command_line.error() << std::endl;
    return 2;
  }

  // The headless export runs before GTK is touched, so that it needs no display.
  if (const auto* request = std::get_if<pokira::HeadlessExport>(&command_line.value())) {
    return pokira::run_headless_export(*request, pokira::builtin_page_table());
  }

  try {
    pokira::run_app(argc, argv, std::get<pokira::WindowLaunch>(command_line.value()));
  } catch (const std::exception& error) {
    std::cerr << "Pokira Studio の起動に失敗しました: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
