#include "pak.hpp"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "aes_gcm.hpp"
#include "export_exclusion.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "pak_key.hpp"
#include "paths.hpp"

namespace pokira {
namespace {

constexpr std::string_view magic = "POKRPAK1";
// GCM counts 32-bit blocks from 2, so one nonce covers at most 2^32 - 2 blocks of 16 bytes.
constexpr std::uint64_t gcm_payload_limit = (std::uint64_t{1} << 36) - 32;
// What a reader accepts after the header: the largest ciphertext GCM allows and the tag.
constexpr std::uint64_t sealed_limit = (std::uint64_t{1} << 36) + 32;
constexpr std::size_t nonce_offset = magic.size();

constexpr unsigned char hex_value(char digit) {
  return static_cast<unsigned char>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
}

constexpr AesKey decode_key(const char* hex) {
  AesKey key{};
  for (std::size_t index = 0; index < key.size(); ++index) {
    key[index] = static_cast<unsigned char>(hex_value(hex[2 * index]) * 16 + hex_value(hex[2 * index + 1]));
  }
  return key;
}

static_assert(sizeof kPakKeyHex == 2 * sizeof(AesKey) + 1, "the pak key is 64 hex digits");
constexpr AesKey pak_key = decode_key(kPakKeyHex);

struct GameFile {
  std::string name;
  std::filesystem::path path;
  std::uint64_t size;
};

Result<std::monostate> collect_game_files(const std::filesystem::path& folder, const std::string& prefix,
                                          std::vector<GameFile>& files) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return Error{error.message()};
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) return Error{error.message()};
    const auto& entry = *entries;
    const auto name = path_text(entry.path().filename());
    if (name == ".release" || name == ".pokira") continue;
    // An entry whose type cannot be told (a dangling link) is neither a folder nor a file to pack.
    std::error_code unknown_type;
    if (entry.is_directory(unknown_type)) {
      if (is_excluded(name, true)) continue;
      if (auto collected = collect_game_files(entry.path(), prefix + name + "/", files); !collected) return collected;
    } else if (entry.is_regular_file(unknown_type)) {
      if (is_excluded(name, false)) continue;
      std::error_code size_error;
      const auto size = entry.file_size(size_error);
      if (size_error) return Error{size_error.message()};
      files.push_back({prefix + name, entry.path(), size});
    }
  }
  if (error) return Error{error.message()};
  return std::monostate{};
}

Result<std::uint64_t> payload_size(const std::vector<GameFile>& files) {
  if (files.size() >= kPakFieldLimit) return Error{"ファイルが多すぎて pak に入れられません"};
  std::uint64_t size = kPakFieldSize;
  for (const auto& file : files) {
    if (file.name.size() >= kPakFieldLimit) return Error{"名前が長すぎて pak に入れられません: " + file.name};
    if (file.size >= kPakFieldLimit) return Error{"4 GiB 以上のファイルは pak に入れられません: " + file.name};
    size += 2 * kPakFieldSize + file.name.size() + file.size;
    if (size > gcm_payload_limit) return Error{"暗号化に失敗"};
  }
  return size;
}

Result<std::monostate> fill_payload(const std::vector<GameFile>& files, char* at) {
  put_pak_field(at, static_cast<std::uint32_t>(files.size()));
  at += kPakFieldSize;
  for (const auto& file : files) {
    put_pak_field(at, static_cast<std::uint32_t>(file.name.size()));
    at = std::copy(file.name.begin(), file.name.end(), at + kPakFieldSize);
    put_pak_field(at, static_cast<std::uint32_t>(file.size));
    at += kPakFieldSize;
    const auto read = read_file_into(file.path, {at, static_cast<std::size_t>(file.size)});
    if (!read) return Error{read.error()};
    // The length field is already written; a file that shrank since the walk would leave a gap.
    if (read.value() != file.size) return Error{"読み込み中に大きさが変わりました: " + file.name};
    at += file.size;
  }
  return std::monostate{};
}

Result<GcmNonce> random_nonce() {
  GcmNonce nonce{};
  std::size_t filled = 0;
  while (filled < nonce.size()) {
    const auto count = ::getrandom(nonce.data() + filled, nonce.size() - filled, 0);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Error{"乱数の生成に失敗: " + std::generic_category().message(errno)};
    }
    filled += static_cast<std::size_t>(count);
  }
  return nonce;
}

std::span<unsigned char> as_bytes(std::span<char> bytes) {
  return {reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()};
}

}  // namespace

Result<std::monostate> seal_pak(std::span<char> pak) {
  const auto nonce = random_nonce();
  if (!nonce) return Error{nonce.error()};
  std::copy(magic.begin(), magic.end(), pak.begin());
  std::copy(nonce.value().begin(), nonce.value().end(), as_bytes(pak).begin() + nonce_offset);
  const auto payload = pak.subspan(kPakHeaderSize, pak.size() - kPakHeaderSize - kPakTagSize);
  const auto tag = aes_256_gcm_encrypt(pak_key, nonce.value(), as_bytes(payload));
  if (!tag) return Error{tag.error()};
  std::copy(tag.value().begin(), tag.value().end(), as_bytes(pak).end() - kPakTagSize);
  return std::monostate{};
}

Result<PakSummary> write_pak(const std::filesystem::path& project, const std::filesystem::path& pak_file) {
  std::vector<GameFile> files;
  if (const auto collected = collect_game_files(project, "", files); !collected) return Error{collected.error()};
  const auto size = payload_size(files);
  if (!size) return Error{size.error()};

  // One buffer of the final size, filled in place: the payload is never copied or held twice.
  const auto pak_size = static_cast<std::size_t>(kPakHeaderSize + size.value() + kPakTagSize);
  const auto pak = std::make_unique_for_overwrite<char[]>(pak_size);
  const std::span<char> whole(pak.get(), pak_size);
  if (const auto filled = fill_payload(files, pak.get() + kPakHeaderSize); !filled) return Error{filled.error()};
  if (const auto sealed = seal_pak(whole); !sealed) return Error{sealed.error()};
  if (const auto written = write_file_atomically(pak_file, {pak.get(), pak_size}); !written) {
    return Error{"pak を書けません: " + written.error()};
  }

  PakSummary summary;
  summary.files = files.size();
  for (const auto& file : files) summary.bytes += file.size;
  return summary;
}

std::optional<PakIndex> open_pak(std::string bytes) {
  if (bytes.size() < kPakHeaderSize || !std::string_view(bytes).starts_with(magic)) return std::nullopt;
  const auto sealed = bytes.size() - kPakHeaderSize;
  if (sealed < kPakTagSize || sealed > sealed_limit) return std::nullopt;

  auto pak = std::make_unique<std::string>(std::move(bytes));
  const auto whole = as_bytes(*pak);
  GcmNonce nonce{};
  GcmTag tag{};
  std::copy_n(whole.begin() + nonce_offset, nonce.size(), nonce.begin());
  std::copy_n(whole.end() - kPakTagSize, tag.size(), tag.begin());
  const auto payload = whole.subspan(kPakHeaderSize, sealed - kPakTagSize);
  if (!aes_256_gcm_decrypt(pak_key, nonce, payload, tag)) return std::nullopt;
  auto entries = parse_pak_payload({reinterpret_cast<const char*>(payload.data()), payload.size()});
  if (!entries) return std::nullopt;
  return PakIndex{std::move(pak), std::move(*entries)};
}

std::optional<PakIndex> read_pak(const std::filesystem::path& pak_file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(pak_file, error);
  if (error || size > kPakHeaderSize + sealed_limit) return std::nullopt;
  auto bytes = read_whole_file(pak_file);
  if (!bytes) return std::nullopt;
  return open_pak(std::move(bytes).value());
}

}  // namespace pokira
