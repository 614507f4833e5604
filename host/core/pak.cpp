#include "pak.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "aes_gcm.hpp"
#include "export_exclusion.hpp"
#include "file_descriptor.hpp"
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

// The payload goes through the cipher and to the file this many bytes at a time, so that writing a
// pak holds no more of it than one piece, whatever the size of the game.
constexpr std::size_t piece_size = std::size_t{1} << 20;

std::span<unsigned char> as_bytes(std::span<char> bytes) {
  return {reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()};
}

// Fills bytes from the file at offset; false when the file ends before or cannot be read.
bool read_at(int descriptor, std::span<char> bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const auto count = ::pread(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
    offset += static_cast<std::uint64_t>(count);
  }
  return true;
}

// Memory for a decrypted payload, kept for the life of the index. Mapped on its own and asked for
// large pages, because faulting in a game's worth of fresh 4 KiB pages costs more than decrypting it.
std::shared_ptr<const char> allocate_payload(std::size_t size) {
  if (size == 0) return std::make_shared<const char>('\0');
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  ::madvise(memory, size, MADV_HUGEPAGE);
  return {static_cast<const char*>(memory), [size](const char* mapped) { ::munmap(const_cast<char*>(mapped), size); }};
}

// Gathers the payload into pieces, encrypts each full piece in place and hands it to the file.
// Every failure is an error; `refused` tells the file's own refusals from the rest.
class PayloadWriter {
 public:
  PayloadWriter(GcmStreamEncryptor& cipher, const ByteSink& sink)
      : cipher_(cipher), sink_(sink), piece_(std::make_unique_for_overwrite<char[]>(piece_size)) {}

  bool refused() const { return refused_; }

  Result<std::monostate> put_field(std::uint32_t value) {
    char field[kPakFieldSize];
    put_pak_field(field, value);
    return put({field, sizeof field});
  }

  Result<std::monostate> put(std::string_view bytes) {
    while (!bytes.empty()) {
      const auto length = std::min(bytes.size(), piece_size - filled_);
      std::copy_n(bytes.data(), length, piece_.get() + filled_);
      filled_ += length;
      bytes.remove_prefix(length);
      if (filled_ == piece_size) {
        if (auto sent = send(); !sent) return sent;
      }
    }
    return std::monostate{};
  }

  // The file's bytes, read straight into the pieces. Its size must stay what the walk saw,
  // because the length field before it is already written.
  Result<std::monostate> put_file(const GameFile& file) {
    const FileDescriptor input(::open(file.path.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) return Error{std::generic_category().message(errno)};
    std::uint64_t left = file.size;
    for (;;) {
      // Asking for one byte more than is left tells a file that grew.
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece_size - filled_, left + 1));
      const auto count = ::read(input.get(), piece_.get() + filled_, wanted);
      if (count < 0) {
        if (errno == EINTR) continue;
        return Error{std::generic_category().message(errno)};
      }
      const auto got = static_cast<std::uint64_t>(count);
      if (got > left || (got == 0 && left > 0)) return Error{"読み込み中に大きさが変わりました: " + file.name};
      if (got == 0) return std::monostate{};
      filled_ += static_cast<std::size_t>(got);
      left -= got;
      if (filled_ == piece_size) {
        if (auto sent = send(); !sent) return sent;
      }
    }
  }

  Result<std::monostate> finish() {
    if (filled_ == 0) return std::monostate{};
    return send();
  }

 private:
  Result<std::monostate> send() {
    const std::span<char> piece(piece_.get(), filled_);
    filled_ = 0;
    if (!cipher_.update(as_bytes(piece))) return Error{"暗号化に失敗"};
    if (!sink_({piece.data(), piece.size()})) {
      refused_ = true;
      return Error{"pak を書けません"};
    }
    return std::monostate{};
  }

  GcmStreamEncryptor& cipher_;
  const ByteSink& sink_;
  std::unique_ptr<char[]> piece_;
  std::size_t filled_ = 0;
  bool refused_ = false;
};

Result<std::monostate> put_payload(const std::vector<GameFile>& files, PayloadWriter& payload) {
  if (auto put = payload.put_field(static_cast<std::uint32_t>(files.size())); !put) return put;
  for (const auto& file : files) {
    if (auto put = payload.put_field(static_cast<std::uint32_t>(file.name.size())); !put) return put;
    if (auto put = payload.put(file.name); !put) return put;
    if (auto put = payload.put_field(static_cast<std::uint32_t>(file.size)); !put) return put;
    if (auto put = payload.put_file(file); !put) return put;
  }
  return payload.finish();
}

// Magic, nonce, the encrypted payload and the tag, in the order they lie in the file.
Result<std::monostate> stream_pak(const std::vector<GameFile>& files, const GcmNonce& nonce, const ByteSink& sink,
                                  bool& refused) {
  auto started = GcmStreamEncryptor::start(pak_key, nonce);
  if (!started) return Error{started.error()};
  auto cipher = std::move(started).value();
  std::string header(magic);
  header.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
  if (!sink(header)) {
    refused = true;
    return Error{"pak を書けません"};
  }
  PayloadWriter payload(cipher, sink);
  const auto put = put_payload(files, payload);
  refused = payload.refused();
  if (!put) return put;
  const auto tag = cipher.finish();
  if (!tag) return Error{tag.error()};
  if (!sink({reinterpret_cast<const char*>(tag.value().data()), tag.value().size()})) {
    refused = true;
    return Error{"pak を書けません"};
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
  if (const auto size = payload_size(files); !size) return Error{size.error()};
  const auto nonce = random_nonce();
  if (!nonce) return Error{nonce.error()};

  // The game's files are read, encrypted and written piece by piece, never held whole.
  bool refused = false;
  bool own_failure = false;
  const auto written = write_file_atomically(pak_file, [&](const ByteSink& sink) {
    auto streamed = stream_pak(files, nonce.value(), sink, refused);
    own_failure = !streamed && !refused;
    return streamed;
  });
  if (!written) return Error{own_failure ? written.error() : "pak を書けません: " + written.error()};

  PakSummary summary;
  summary.files = files.size();
  for (const auto& file : files) summary.bytes += file.size;
  return summary;
}

std::optional<PakIndex> open_pak(std::string bytes) {
  if (bytes.size() < kPakHeaderSize || !std::string_view(bytes).starts_with(magic)) return std::nullopt;
  const auto sealed = bytes.size() - kPakHeaderSize;
  if (sealed < kPakTagSize || sealed > sealed_limit) return std::nullopt;

  auto pak = std::make_shared<std::string>(std::move(bytes));
  const auto whole = as_bytes(*pak);
  GcmNonce nonce{};
  GcmTag tag{};
  std::copy_n(whole.begin() + nonce_offset, nonce.size(), nonce.begin());
  std::copy_n(whole.end() - kPakTagSize, tag.size(), tag.begin());
  const auto payload = whole.subspan(kPakHeaderSize, sealed - kPakTagSize);
  if (!aes_256_gcm_decrypt(pak_key, nonce, payload, tag)) return std::nullopt;
  auto entries = parse_pak_payload({reinterpret_cast<const char*>(payload.data()), payload.size()});
  if (!entries) return std::nullopt;
  return PakIndex{std::shared_ptr<const char>(pak, pak->data()), std::move(*entries)};
}

std::optional<PakIndex> read_pak(const std::filesystem::path& pak_file) {
  const FileDescriptor file(::open(pak_file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size < kPakHeaderSize + kPakTagSize || size > kPakHeaderSize + sealed_limit) return std::nullopt;

  char header[kPakHeaderSize];
  GcmTag tag{};
  if (!read_at(file.get(), {header, sizeof header}, 0) ||
      !read_at(file.get(), {reinterpret_cast<char*>(tag.data()), tag.size()}, size - kPakTagSize) ||
      !std::string_view(header, sizeof header).starts_with(magic)) {
    return std::nullopt;
  }
  GcmNonce nonce{};
  std::copy_n(header + nonce_offset, nonce.size(), nonce.begin());
  auto decryptor = GcmStreamDecryptor::start(pak_key, nonce, tag);
  if (!decryptor) return std::nullopt;

  // Each piece is decrypted while it is still in the cache from being read; nothing is trusted
  // before the tag has matched at the end.
  const auto payload_size = static_cast<std::size_t>(size - kPakHeaderSize - kPakTagSize);
  auto payload = allocate_payload(payload_size);
  if (!payload) return std::nullopt;
  char* const data = const_cast<char*>(payload.get());
  for (std::size_t done = 0; done < payload_size;) {
    const auto length = std::min(piece_size, payload_size - done);
    const std::span<char> piece(data + done, length);
    if (!read_at(file.get(), piece, kPakHeaderSize + done) || !decryptor->update(as_bytes(piece))) return std::nullopt;
    done += length;
  }
  if (!decryptor->finish()) return std::nullopt;
  auto entries = parse_pak_payload({data, payload_size});
  if (!entries) return std::nullopt;
  return PakIndex{std::move(payload), std::move(*entries)};
}

}  // namespace pokira
