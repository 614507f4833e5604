// libFuzzer target: the bytes of last_project.txt, as any editor may have left them. A project
// path comes only from UTF-8 text, a part of it without white space around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project_root.hpp"
#include "utf8_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto project = pokira::remembered_project_of(bytes);
  if (!project) return 0;
  const std::string_view text = project->native();
  if (text.empty() || !pokira::is_valid_utf8(text) || !pokira::is_valid_utf8(bytes)) std::abort();
  if (pokira::trim_white_space(text) != text) std::abort();
  if (bytes.find(text) == std::string_view::npos) std::abort();
  return 0;
}
