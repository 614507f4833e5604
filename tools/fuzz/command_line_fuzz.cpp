// libFuzzer target: the command line, its arguments separated by NUL bytes. Every line is either
// refused with a message or understood; an export always has a destination that is no option.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const auto end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  const auto parsed = pokira::parse_command_line(arguments);
  if (!parsed) {
    if (parsed.error().empty()) std::abort();
    return 0;
  }
  if (const auto* request = std::get_if<pokira::HeadlessExport>(&parsed.value())) {
    if (arguments.front() != "--export" || request->destination != arguments[1] || request->destination.starts_with("--")) {
      std::abort();
    }
  } else if (!arguments.empty() && arguments.front() == "--export") {
    std::abort();
  }
  return 0;
}
