/*
 * Records on disk that a project save is under way and works out afterwards how far it got. A save
 * calls begin_project_save, replaces its files, then calls finish_project_save with the new
 * generation. At an open, saved_generation and interrupted_save read what those two left behind.
 * The same digest function serves both sides, so a file counts as written when its present bytes
 * hash to what the marker recorded.
 */
#include "save_marker.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <openssl/evp.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "file_write.hpp"
#include "os_error.hpp"

namespace pokira {
namespace {

constexpr char kMarkerName[] = "saving.json";
constexpr char kGenerationName[] = "generation";
constexpr std::uint64_t kMarkerLimit = 16ull * 1024 * 1024;

std::filesystem::path recovery_folder() { return std::filesystem::path(".pokira") / "recovery"; }

std::string digest_of(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int index = 0; index < length; ++index) {
    // The high half of each byte comes first, so 0xAF becomes "af" and the 32 bytes of SHA-256
    // become 64 characters.
    text.push_back(hex[digest[index] >> 4]);
    text.push_back(hex[digest[index] & 15]);
  }
  return text;
}

}  // namespace

Result<std::monostate> begin_project_save(const ConfinedRoot& root, std::uint64_t generation,
                                          const std::vector<ProjectFileText>& files) {
  nlohmann::ordered_json marker{{"generation", generation}, {"files", nlohmann::ordered_json::array()}};
  for (const auto& file : files) marker["files"].push_back({{"path", file.path}, {"sha256", digest_of(file.text)}});
  const auto folder = root.open_folder(recovery_folder(), true);
  if (!folder) return Error{folder.error()};
  if (auto written = write_file_atomically_at(folder.value(), kMarkerName, marker.dump()); !written) return written;
  // The marker's name must be on disk before the first file is renamed into place.
  if (::fsync(folder.value().get()) != 0) return os_failure(errno);
  return std::monostate{};
}

Result<std::monostate> finish_project_save(const ConfinedRoot& root, std::uint64_t generation) {
  const auto folder = root.open_folder(recovery_folder(), true);
  if (!folder) return Error{folder.error()};
  // The generation is written before the marker goes. Stopped between the two, the project still
  // has its marker, and interrupted_save finds the saved files matching; in the other order a
  // finished save could be left with the old generation and no marker.
  if (auto written = write_file_atomically_at(folder.value(), kGenerationName, std::to_string(generation)); !written) {
    return written;
  }
  if (::unlinkat(folder.value().get(), kMarkerName, 0) != 0 && errno != ENOENT) {
    return os_failure(errno);
  }
  return std::monostate{};
}

std::uint64_t saved_generation(const ConfinedRoot& root) {
  const auto text = root.read_file(recovery_folder() / kGenerationName, 64);
  if (!text) return 0;
  std::uint64_t generation = 0;
  const auto& digits = text.value();
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
  // The whole text must be one number that fits: "12" gives 12, while "12x", an empty file or an
  // overflowing number gives 0, the same as a project never saved.
  return parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() ? generation : 0;
}

std::optional<InterruptedSave> interrupted_save(const ConfinedRoot& root) {
  const auto text = root.read_file(recovery_folder() / kMarkerName, kMarkerLimit);
  // No readable marker means no interrupted save, which differs from the empty InterruptedSave
  // returned below for a marker that makes no sense.
  if (!text) return std::nullopt;
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // takes the early return below.
  const auto marker = nlohmann::json::parse(text.value(), nullptr, false);
  InterruptedSave left;
  // A marker that cannot be read still says that a save was cut short; which files it reached is unknown.
  if (!marker.is_object() || !marker.contains("files") || !marker["files"].is_array()) return left;
  for (const auto& file : marker["files"]) {
    if (!file.is_object() || !file.value("path", nlohmann::json()).is_string()) continue;
    const auto path = file["path"].get<std::string>();
    const auto now = root.read_file(path, kMarkerLimit * 16);
    // A file that is missing or cannot be read within the limit counts as unwritten, as does one
    // whose entry has no digest.
    const bool written = now && file.value("sha256", std::string()) == digest_of(now.value());
    (written ? left.written : left.unwritten).push_back(path);
  }
  return left;
}

}  // namespace pokira
