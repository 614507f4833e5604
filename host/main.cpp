#include <exception>
#include <iostream>
#include <string_view>

#include "app.hpp"

int main(int argc, char** argv) {
  pokira::LaunchOptions options;
  // WebKitWebDriver starts the browser it drives with "--automation" before the arguments the test
  // gives; it is the one word that is never a project folder.
  int first = 1;
  if (argc > first && std::string_view(argv[first]) == "--automation") {
    options.automation = true;
    ++first;
  }
  if (argc > first) options.first_arg = argv[first];

  try {
    pokira::run_app(argc, argv, options);
  } catch (const std::exception& error) {
    std::cerr << "Pokira Studio の起動に失敗しました: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
