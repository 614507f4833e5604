// libFuzzer target: a whole pak as the player reads it (magic, nonce, ciphertext, tag), and the
// input sealed as a payload and opened again. A pak that is not sealed with the key never opens;
// one that is opens to exactly what its payload holds, or to nothing at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pak.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Random bytes carry no valid tag; a match would mean the tag is not checked.
  if (pokira::open_pak(bytes)) std::abort();

  std::string pak(pokira::kPakHeaderSize, '\0');
  pak += bytes;
  pak.append(pokira::kPakTagSize, '\0');
  if (!pokira::seal_pak(pak)) std::abort();
  const auto expected = pokira::parse_pak_payload(bytes);
  const auto opened = pokira::open_pak(pak);
  if (opened.has_value() != expected.has_value()) std::abort();
  if (opened && opened->entries != *expected) std::abort();

  // Any byte changed after the magic (nonce, ciphertext or tag) makes the pak unreadable.
  if (!pak.empty()) {
    std::string damaged = pak;
    damaged[8 + size % (damaged.size() - 8)] ^= 0x01;
    if (pokira::open_pak(damaged)) std::abort();
  }
  return 0;
}
