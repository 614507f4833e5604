#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app.hpp"
#include "appended_pages.hpp"
#include "builtin_pages.hpp"
#include "command_line.hpp"
#include "environment.hpp"
#include "headless_export.hpp"
#include "page_source.hpp"
#include "paths.hpp"
#include "web_root.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto command_line = pokira::parse_command_line(arguments);
  if (!command_line) {
    std::cerr << command_line.error() << std::endl;
    return 2;
  }

  // The headless export runs before GTK is touched, so that it needs no display.
  if (const auto* request = std::get_if<pokira::HeadlessExport>(&command_line.value())) {
    const auto exe_folder = pokira::current_exe_folder();
    const auto pages = pokira::main_window_pages(
        pokira::find_external_web_root(pokira::environment_value("POKIRA_WEBROOT"), exe_folder),
        pokira::own_page_table(pokira::builtin_page_table()));
    return pokira::run_headless_export(*request, exe_folder, pokira::environment_value("POKIRA_PLAYER"), pages,
                                       std::cout, std::cerr);
  }

  try {
    pokira::run_app(argc, argv, std::get<pokira::WindowLaunch>(command_line.value()));
  } catch (const std::exception& error) {
    std::cerr << "Pokira Studio の起動に失敗しました: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
