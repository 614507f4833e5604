#include "pak.hpp"

#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "aes_gcm.hpp"
#include "background_sink.hpp"
#include "confined_root.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "game_files.hpp"
#include "os_error.hpp"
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
    size += 2 * kPakFieldSize + file.name.size() + file.size;
    if (size > gcm_payload_limit) return Error{"暗号化に失敗"};
  }
  return size;
}

// The payload goes through the cipher and to the file this many bytes at a time, so that writing a
// pak holds no more of it than two pieces (one being made, one being written), whatever the size of
// the game; the reader decrypts in pieces of the same size while each is still in the cache from
// being read.
constexpr std::size_t piece_size = std::size_t{4} << 20;

std::span<unsigned char> as_bytes(std::span<char> bytes) {
  return {reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()};
}

// Gathers the payload into pieces, encrypts each full piece in place and hands it to the file on
// the background sink's thread while the next piece is made. Every failure is an error; `refused`
// tells the file's own refusals from the rest.
class PayloadWriter {
 public:
  PayloadWriter(GcmStreamEncryptor& cipher, BackgroundSink& sink) : cipher_(cipher), sink_(sink), piece_(sink.acquire()) {}

  Result<std::monostate> put_field(std::uint32_t value) {
    char field[kPakFieldSize];
    put_pak_field(field, value);
    return put({field, sizeof field});
  }

  Result<std::monostate> put(std::string_view bytes) {
    while (!bytes.empty()) {
      const auto length = std::min(bytes.size(), piece_.size() - filled_);
      std::copy_n(bytes.data(), length, piece_.data() + filled_);
      filled_ += length;
      bytes.remove_prefix(length);
      if (filled_ == piece_.size()) {
        if (auto sent = send(); !sent) return sent;
      }
    }
    return std::monostate{};
  }

  // The file's bytes, read straight into the pieces. Its size must stay what the walk saw, because
  // the length field before it is already written.
  Result<std::monostate> put_file(const ConfinedRoot& project, const GameFile& file) {
    const auto opened = project.open_file(file.name);
    if (!opened) return Error{file.name + ": " + opened.error()};
    const auto changed = Error{"読み込み中に大きさが変わりました: " + file.name};
    for (std::uint64_t left = file.size; left > 0;) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece_.size() - filled_, left));
      const auto read = read_into(opened.value(), piece_.subspan(filled_, wanted));
      if (!read) return Error{read.error()};
      if (read.value() != wanted) return changed;
      filled_ += wanted;
      left -= wanted;
      if (filled_ == piece_.size()) {
        if (auto sent = send(); !sent) return sent;
      }
    }
    char beyond;
    const auto more = read_into(opened.value(), {&beyond, 1});
    if (!more) return Error{more.error()};
    if (more.value() != 0) return changed;
    return std::monostate{};
  }

  // Sends the last piece and waits for the file to have everything.
  Result<std::monostate> finish(bool& refused) {
    if (filled_ > 0) {
      if (auto sent = send(false); !sent) return sent;
    }
    refused = !sink_.drain();
    if (refused) return Error{"pak を書けません"};
    return std::monostate{};
  }

 private:
  Result<std::monostate> send(bool more = true) {
    if (!cipher_.update(as_bytes(piece_.first(filled_)))) return Error{"暗号化に失敗"};
    sink_.submit(filled_);
    filled_ = 0;
    if (more) piece_ = sink_.acquire();
    return std::monostate{};
  }

  GcmStreamEncryptor& cipher_;
  BackgroundSink& sink_;
  std::span<char> piece_;
  std::size_t filled_ = 0;
};

Result<std::monostate> put_payload(const ConfinedRoot& project, const std::vector<GameFile>& files,
                                   PayloadWriter& payload, bool& refused) {
  if (auto put = payload.put_field(static_cast<std::uint32_t>(files.size())); !put) return put;
  for (const auto& file : files) {
    if (auto put = payload.put_field(static_cast<std::uint32_t>(file.name.size())); !put) return put;
    if (auto put = payload.put(file.name); !put) return put;
    if (auto put = payload.put_field(static_cast<std::uint32_t>(file.size)); !put) return put;
    if (auto put = payload.put_file(project, file); !put) return put;
  }
  return payload.finish(refused);
}

// Magic, nonce, the encrypted payload and the tag, in the order they lie in the file.
Result<std::monostate> stream_pak(const ConfinedRoot& project, const std::vector<GameFile>& files,
                                  const GcmNonce& nonce, const ByteSink& sink, bool& refused) {
  auto started = GcmStreamEncryptor::start(pak_key, nonce);
  if (!started) return Error{started.error()};
  auto cipher = std::move(started).value();
  const auto refuse = [&refused] {
    refused = true;
    return Error{"pak を書けません"};
  };
  std::string header(magic);
  header.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
  if (!sink(header)) return refuse();
  {
    BackgroundSink pieces(sink, piece_size);
    PayloadWriter payload(cipher, pieces);
    if (auto put = put_payload(project, files, payload, refused); !put) {
      // Whatever was on its way is written or dropped before the file is given up.
      if (!pieces.drain()) refused = true;
      return put;
    }
  }
  const auto tag = cipher.finish();
  if (!tag) return Error{tag.error()};
  if (!sink({reinterpret_cast<const char*>(tag.value().data()), tag.value().size()})) return refuse();
  return std::monostate{};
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

// Memory for a decrypted payload, kept for the life of the index; nothing when there is not that
// much. Mapped on its own and asked for large pages, because faulting in a game's worth of fresh
// small pages costs more than decrypting it.
std::shared_ptr<const char> allocate_payload(std::size_t size) {
  if (size == 0) return std::make_shared<const char>('\0');
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  ::madvise(memory, size, MADV_HUGEPAGE);
  return {static_cast<const char*>(memory), [size](const char* mapped) { ::munmap(const_cast<char*>(mapped), size); }};
}

Result<GcmNonce> random_nonce() {
  GcmNonce nonce{};
  std::size_t filled = 0;
  while (filled < nonce.size()) {
    const auto count = ::getrandom(nonce.data() + filled, nonce.size() - filled, 0);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Error{"乱数の生成に失敗: " + os_error_text(errno)};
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

// What the kernel can hand out without swapping (free memory and the caches it can drop), or the
// machine's memory where it does not say.
std::uint64_t available_memory_size() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kibibytes = 0;
  std::string unit;
  while (meminfo >> key >> kibibytes >> unit) {
    if (key == "MemAvailable:") return std::min(kibibytes << 10, physical_memory_size());
  }
  return physical_memory_size();
}

std::string does_not_fit_text(std::uint64_t size) {
  return "gamedata.pak が大きすぎてメモリに読み込めません（" + std::to_string(size >> 20) + " MiB）";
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

  const auto nonce = random_nonce();
  if (!nonce) return Error{nonce.error()};

  // The game's files are read, encrypted and written piece by piece, never held whole.
  bool refused = false;
  bool own_failure = false;
  const auto written = write_file_atomically(pak_file, [&](const ByteSink& sink) {
    auto streamed = stream_pak(project.value(), files, nonce.value(), sink, refused);
    own_failure = !streamed && !refused;
    return streamed;
  });
  if (!written) return Error{own_failure ? written.error() : "pak を書けません: " + written.error()};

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

PakReading read_pak(const std::filesystem::path& pak_file) {
  const PakReading damaged{std::nullopt, kPakDamagedText};
  const auto file = open_regular_file(pak_file);
  if (!file) return {std::nullopt, "gamedata.pak を読めません: " + file.error()};
  struct stat status {};
  if (::fstat(file.value().get(), &status) != 0) return {std::nullopt, "gamedata.pak を読めません: " + os_error_text(errno)};
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kPakHeaderSize + sealed_limit) return damaged;
  // The payload is held in memory whole; one larger than the memory the machine has free is refused
  // before anything is read, and one that still does not fit is refused when the allocation fails.
  if (size > available_memory_size()) return {std::nullopt, does_not_fit_text(size)};
  if (size < kPakHeaderSize + kPakTagSize) return damaged;
  const int descriptor = file.value().get();
  char header[kPakHeaderSize];
  GcmTag tag{};
  if (!read_at(descriptor, {header, sizeof header}, 0) ||
      !read_at(descriptor, {reinterpret_cast<char*>(tag.data()), tag.size()}, size - kPakTagSize) ||
      !std::string_view(header, sizeof header).starts_with(magic)) {
    return damaged;
  }
  GcmNonce nonce{};
  std::copy_n(header + nonce_offset, nonce.size(), nonce.begin());
  auto decryptor = GcmStreamDecryptor::start(pak_key, nonce, tag);
  if (!decryptor) return damaged;

  const auto payload_size = static_cast<std::size_t>(size - kPakHeaderSize - kPakTagSize);
  auto payload = allocate_payload(payload_size);
  if (!payload) return {std::nullopt, does_not_fit_text(size)};
  // Decrypted in place piece by piece; nothing of it is trusted before the tag has matched at the end.
  char* const data = const_cast<char*>(payload.get());
  for (std::size_t done = 0; done < payload_size;) {
    const auto length = std::min(piece_size, payload_size - done);
    const std::span<char> piece(data + done, length);
    if (!read_at(descriptor, piece, kPakHeaderSize + done) || !decryptor->update(as_bytes(piece))) return damaged;
    done += length;
  }
  if (!decryptor->finish()) return damaged;
  auto entries = parse_pak_payload({data, payload_size});
  if (!entries) return damaged;
  return {PakIndex{std::move(payload), std::move(*entries)}, {}};
}

}  // namespace pokira
