#include "main_page.hpp"

namespace pokira {

std::string main_page() { return "index.html"; }

}  // namespace pokira
