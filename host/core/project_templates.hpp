#pragma once

#include <string>
#include <string_view>

namespace pokira {

// The documents of a new project. title_literal is the game's title and exe_literal its exported
// program's name, each as a JSON string literal.
std::string project_template(std::string_view title_literal, std::string_view exe_literal);
std::string title_scene_template(std::string_view title_literal);
std::string main_scene_template();

}  // namespace pokira
