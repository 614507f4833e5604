// libFuzzer target: what an export takes from its author before it writes anything: the title
// (from the studio, or a project.json read by the headless export) turned into the executable's
// name, and the project and destination paths of the overlap check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exe_name.hpp"
#include "export_destination.hpp"
#include "headless_export.hpp"
#include "utf8_text.hpp"

namespace {

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const auto name = pokira::sanitize_exe_name(input);
  if (name.empty() || !pokira::is_valid_utf8(name)) std::abort();
  if (name.front() == '.' || name.back() == '.') std::abort();
  for (const char character : name) {
    if (is_control(static_cast<unsigned char>(character)) || std::string_view("\\/:*?\"<>|").find(character) != std::string_view::npos) {
      std::abort();
    }
  }
  if (name != "gamedata" && name != "gamedata.pak" && name != "説明書.txt" && !pokira::check_exe_name(name)) std::abort();
  if ((name == "gamedata" || name == "gamedata.pak" || name == "説明書.txt") && pokira::check_exe_name(name)) std::abort();

  const auto title = pokira::export_title_of(input);
  if (title && !pokira::sanitize_exe_name(title.value()).size()) std::abort();

  // The two paths, split at the first line feed: overlap is symmetric and a path overlaps itself.
  const auto split = input.find('\n');
  const std::string project(input.substr(0, split));
  const std::string destination(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  if (pokira::check_no_overlap(project, destination).ok() != pokira::check_no_overlap(destination, project).ok()) {
    std::abort();
  }
  if (pokira::check_no_overlap(project, project).ok()) std::abort();
  return 0;
}
