#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pokira {

// Entry name ("assets/kiln/bg.png") to the file's bytes, seen in the payload they were read from.
using PakEntries = std::unordered_map<std::string, std::string_view>;

// Every length field of the payload is an unsigned 32-bit little-endian number.
inline constexpr std::uint64_t kPakFieldLimit = std::uint64_t{1} << 32;
inline constexpr std::size_t kPakFieldSize = 4;

void put_pak_field(char* destination, std::uint32_t value);

// Reads a decrypted payload: the entry count, then per entry name length, name, data length and
// data. Nothing at all when any entry runs past the end or a name is not UTF-8, so that a damaged
// pak never serves part of a game; a repeated name keeps its later data, bytes after the last
// entry are ignored.
std::optional<PakEntries> parse_pak_payload(std::string_view payload);

}  // namespace pokira
