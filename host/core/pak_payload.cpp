/*
 * Writes and reads the little-endian 32-bit fields of a pak payload. parse_pak_payload drives one
 * PayloadReader from front to back. Names are copied, but data stays as views into the payload, so
 * the payload's memory must outlive the returned entries.
 */
#include "pak_payload.hpp"

#include "utf8_text.hpp"

namespace pokira {
namespace {

class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : rest_(payload) {}

  std::optional<std::uint32_t> field() {
    if (rest_.size() < kPakFieldSize) return std::nullopt;
    std::uint32_t value = 0;
    // Starts at the last byte, the highest one: 05 01 00 00 gives 0x0105, which is 261.
    for (std::size_t index = kPakFieldSize; index-- > 0;) {
      value = (value << 8) | static_cast<unsigned char>(rest_[index]);
    }
    rest_.remove_prefix(kPakFieldSize);
    return value;
  }

  std::optional<std::string_view> bytes(std::uint32_t length) {
    if (rest_.size() < length) return std::nullopt;
    const auto taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

 private:
  std::string_view rest_;
};

}  // namespace

void put_pak_field(char* destination, std::uint32_t value) {
  for (std::size_t index = 0; index < kPakFieldSize; ++index) {
    destination[index] = static_cast<char>((value >> (8 * index)) & 0xFF);
  }
}

std::optional<PakEntries> parse_pak_payload(std::string_view payload) {
  PayloadReader reader(payload);
  const auto count = reader.field();
  if (!count) return std::nullopt;
  PakEntries entries;
  // The count is only a loop bound and reserves nothing, so an exaggerated one ends at the first
  // read past the payload's end.
  for (std::uint32_t entry = 0; entry < *count; ++entry) {
    const auto name_length = reader.field();
    if (!name_length) return std::nullopt;
    const auto name = reader.bytes(*name_length);
    if (!name || !is_valid_utf8(*name)) return std::nullopt;
    const auto data_length = reader.field();
    if (!data_length) return std::nullopt;
    const auto data = reader.bytes(*data_length);
    if (!data) return std::nullopt;
    entries.insert_or_assign(std::string(*name), *data);
  }
  return entries;
}

}  // namespace pokira
