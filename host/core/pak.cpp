#include "pak.hpp"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "aes_gcm.hpp"
#include "confined_root.hpp"
#include "game_files.hpp"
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

Result<std::monostate> fill_payload(const ConfinedRoot& project, const std::vector<GameFile>& files, char* at) {
  put_pak_field(at, static_cast<std::uint32_t>(files.size()));
  at += kPakFieldSize;
  for (const auto& file : files) {
    put_pak_field(at, static_cast<std::uint32_t>(file.name.size()));
    at = std::copy(file.name.begin(), file.name.end(), at + kPakFieldSize);
    put_pak_field(at, static_cast<std::uint32_t>(file.size));
    at += kPakFieldSize;
    const auto opened = project.open_file(file.name);
    if (!opened) return Error{file.name + ": " + opened.error()};
    const auto read = read_into(opened.value(), {at, static_cast<std::size_t>(file.size)});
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

std::uint64_t physical_memory_size() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

std::string does_not_fit_text(std::uint64_t size) {
  return "gamedata.pak が大きすぎてメモリに読み込めません（" + std::to_string(size >> 20) + " MiB）";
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

Result<PakSummary> write_pak(const std::filesystem::path& project_folder, const std::filesystem::path& pak_file) {
  const auto project = ConfinedRoot::open(project_folder);
  if (!project) return Error{project.error()};
  const auto collected = collect_game_files(project.value());
  if (!collected) return Error{collected.error()};
  const auto& files = collected.value().files;
  const auto size = payload_size(files);
  if (!size) return Error{size.error()};

  // One buffer of the final size, filled in place: the payload is never copied or held twice.
  const auto pak_size = static_cast<std::size_t>(kPakHeaderSize + size.value() + kPakTagSize);
  std::unique_ptr<char[]> pak;
  try {
    pak = std::make_unique_for_overwrite<char[]>(pak_size);
  } catch (const std::bad_alloc&) {
    return Error{"メモリが足りません（" + std::to_string(pak_size >> 20) + " MiB）"};
  }
  const std::span<char> whole(pak.get(), pak_size);
  if (const auto filled = fill_payload(project.value(), files, pak.get() + kPakHeaderSize); !filled) return Error{filled.error()};
  if (const auto sealed = seal_pak(whole); !sealed) return Error{sealed.error()};
  if (const auto written = write_file_atomically(pak_file, {pak.get(), pak_size}); !written) {
    return Error{"pak を書けません: " + written.error()};
  }

  PakSummary summary;
  summary.files = files.size();
  summary.skipped = collected.value().skipped;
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

PakReading read_pak(const std::filesystem::path& pak_file) {
  const auto file = open_regular_file(pak_file);
  if (!file) return {};
  struct stat status {};
  if (::fstat(file.value().get(), &status) != 0) return {};
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kPakHeaderSize + sealed_limit) return {};
  // The pak is held in memory whole; one larger than the machine's memory is refused before any
  // allocation, and one that still does not fit is refused when the allocation fails.
  if (size > physical_memory_size()) return {std::nullopt, does_not_fit_text(size)};
  auto bytes = read_open_file(file.value(), size);
  if (!bytes) return {std::nullopt, bytes.error() == kOutOfMemoryText ? does_not_fit_text(size) : std::string()};
  return {open_pak(std::move(bytes).value()), {}};
}

}  // namespace pokira
