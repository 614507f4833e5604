#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "pak_payload.hpp"
#include "result.hpp"

namespace pokira {

// gamedata.pak: magic "POKRPAK1", a 12-byte nonce, the AES-256-GCM ciphertext of the payload
// and its 16-byte tag, under the key the build was configured with.
inline constexpr std::size_t kPakHeaderSize = 20;
inline constexpr std::size_t kPakTagSize = 16;

// The entries of an opened pak. Their bytes stay in the one decrypted buffer the index owns, so
// that a pak is never held in memory twice.
struct PakIndex {
  std::shared_ptr<const char> bytes;
  PakEntries entries;
};

struct PakSummary {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;  // of the files' data, without names and fields
  std::vector<std::string> skipped;  // what the walk passed over, with the reason
};

// What the player shows for a pak that does not open: damaged, cut short or sealed with another key.
inline constexpr char kPakDamagedText[] = "ゲームのデータ（gamedata.pak）が壊れているか、別の版のものです";

// A read pak: its index, or nothing and why, for the player to show (damaged, unreadable, too large
// for memory).
struct PakReading {
  std::optional<PakIndex> index;
  std::string refusal;
};

// Packs the game files of the project folder (collect_game_files, in listing order) into one pak
// written whole at pak_file.
Result<PakSummary> write_pak(const std::filesystem::path& project, const std::filesystem::path& pak_file);

// Seals a pak laid out in place: the payload at offset kPakHeaderSize and kPakTagSize bytes of
// room after it. Writes magic, a fresh nonce and the tag and encrypts the payload.
Result<std::monostate> seal_pak(std::span<char> pak);

// The index of a pak's bytes, or nothing when any part of it is wrong.
std::optional<PakIndex> open_pak(std::string bytes);

// The index of the pak file, or nothing when it cannot be read or is wrong in any part.
PakReading read_pak(const std::filesystem::path& pak_file);

}  // namespace pokira
