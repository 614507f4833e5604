// libFuzzer target: the parser of a decrypted pak payload, which must never read past the bytes it
// is given and must give all of an index or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pak_payload.hpp"
#include "utf8_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  const auto index = pokira::parse_pak_payload(payload);
  if (!index) return 0;
  std::size_t held = 0;
  for (const auto& [name, bytes] : *index) {
    if (!pokira::is_valid_utf8(name)) std::abort();
    held += name.size() + bytes.size();
  }
  // Names and data are copies of distinct parts of the payload.
  if (held > size) std::abort();
  return 0;
}
