/*
 * Chooses the folder the web pages come from: a usable configured value first, then a folder
 * beside the executable, otherwise none.
 */
#include "web_root.hpp"

#include <system_error>

#include "utf8_text.hpp"

namespace pokira {

namespace {

bool holds_studio_page(const std::filesystem::path& folder) {
  // With an error code the check does not throw; a folder that cannot be examined counts as
  // lacking the page.
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "studio.html", error);
}

}  // namespace

std::optional<std::filesystem::path> find_external_web_root(const std::optional<std::string>& env_value,
                                                            const std::filesystem::path& exe_folder) {
  // An unusable value is passed over without a report.
  if (env_value && !env_value->empty() && is_valid_utf8(*env_value) && holds_studio_page(*env_value)) {
    return std::filesystem::path(*env_value);
  }
  const std::filesystem::path beside = exe_folder / "webui";
  if (holds_studio_page(beside)) return beside;
  return std::nullopt;
}

}  // namespace pokira
