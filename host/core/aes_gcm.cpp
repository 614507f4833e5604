/*
 * Encrypts and decrypts AES-256-GCM messages in place through OpenSSL's EVP interface. A stream
 * runs start, then update for each piece in message order, then finish, which gives the tag when
 * encrypting and the verdict on the tag when decrypting. The one-call functions run that same
 * sequence over a single span. Each stream owns its cipher context; finish takes it away, and from
 * then on update and finish report failure.
 */
#include "aes_gcm.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace pokira {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// EVP takes int lengths, so longer data goes through in pieces; GCM keeps its counter across them.
constexpr std::size_t piece_size = std::size_t{1} << 30;

// Input and output are the same bytes, so a failure part way leaves the earlier pieces already
// transformed. An empty span makes no call and succeeds. 2.5 GiB goes through as 1 GiB, 1 GiB and
// 0.5 GiB.
template <class Update>
bool in_pieces(std::span<unsigned char> data, Update update) {
  while (!data.empty()) {
    const auto length = std::min(data.size(), piece_size);
    int written = 0;
    if (update(data.data(), &written, data.data(), static_cast<int>(length)) != 1 ||
        written != static_cast<int>(length)) {
      return false;
    }
    data = data.subspan(length);
  }
  return true;
}

// GCM counts 32-bit blocks from 2, so one nonce covers at most 2^32 - 2 blocks of 16 bytes.
constexpr std::uint64_t gcm_message_limit = (std::uint64_t{1} << 36) - 32;

}  // namespace

struct GcmStreamEncryptor::Context {
  CipherContext cipher;
  std::uint64_t length = 0;
};

GcmStreamEncryptor::GcmStreamEncryptor(std::unique_ptr<Context> context) : context_(std::move(context)) {}
// The moves and the destructor are defaulted here because unique_ptr needs the complete Context to
// delete it, and the header only declares it.
GcmStreamEncryptor::GcmStreamEncryptor(GcmStreamEncryptor&&) noexcept = default;
GcmStreamEncryptor& GcmStreamEncryptor::operator=(GcmStreamEncryptor&&) noexcept = default;
GcmStreamEncryptor::~GcmStreamEncryptor() = default;

// The caller must give a fresh nonce for each message under one key: a repeated pair breaks GCM's
// secrecy and its tags.
Result<GcmStreamEncryptor> GcmStreamEncryptor::start(const AesKey& key, const GcmNonce& nonce) {
  auto context = std::make_unique<Context>();
  context->cipher.reset(EVP_CIPHER_CTX_new());
  // The nonce's 12 bytes are EVP's default length for GCM, so no call sets it.
  if (!context->cipher ||
      EVP_EncryptInit_ex(context->cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) {
    return Error{"暗号化に失敗"};
  }
  return GcmStreamEncryptor(std::move(context));
}

bool GcmStreamEncryptor::update(std::span<unsigned char> piece) {
  if (!context_) return false;
  // Counted before the cipher sees the piece, so one that would cross the limit is refused while
  // still plaintext.
  context_->length += piece.size();
  if (context_->length > gcm_message_limit) return false;
  return in_pieces(piece, [&](unsigned char* out, int* written, const unsigned char* in, int length) {
    return EVP_EncryptUpdate(context_->cipher.get(), out, written, in, length);
  });
}

Result<GcmTag> GcmStreamEncryptor::finish() {
  const Error failure{"暗号化に失敗"};
  if (!context_) return failure;
  // Taking the context out spends the encryptor whether or not the steps below succeed, and frees
  // the cipher on return.
  const auto context = std::move(context_);
  // GCM writes nothing at the end; the buffer is there because the interface asks for one.
  unsigned char nothing[EVP_MAX_BLOCK_LENGTH];
  int final_length = 0;
  GcmTag tag{};
  // The tag exists only after the final step, so the order of these two calls matters.
  if (EVP_EncryptFinal_ex(context->cipher.get(), nothing, &final_length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context->cipher.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data()) !=
          1) {
    return failure;
  }
  return tag;
}

// On failure data may already be partly encrypted, so the caller cannot count on the plaintext
// still being there.
Result<GcmTag> aes_256_gcm_encrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data) {
  auto started = GcmStreamEncryptor::start(key, nonce);
  if (!started) return Error{started.error()};
  auto encryptor = std::move(started).value();
  if (!encryptor.update(data)) return Error{"暗号化に失敗"};
  return encryptor.finish();
}

struct GcmStreamDecryptor::Context {
  CipherContext cipher;
};

GcmStreamDecryptor::GcmStreamDecryptor(std::unique_ptr<Context> context) : context_(std::move(context)) {}
GcmStreamDecryptor::GcmStreamDecryptor(GcmStreamDecryptor&&) noexcept = default;
GcmStreamDecryptor& GcmStreamDecryptor::operator=(GcmStreamDecryptor&&) noexcept = default;
GcmStreamDecryptor::~GcmStreamDecryptor() = default;

std::optional<GcmStreamDecryptor> GcmStreamDecryptor::start(const AesKey& key, const GcmNonce& nonce,
                                                            const GcmTag& tag) {
  auto context = std::make_unique<Context>();
  context->cipher.reset(EVP_CIPHER_CTX_new());
  if (!context->cipher ||
      EVP_DecryptInit_ex(context->cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) {
    return std::nullopt;
  }
  GcmTag expected = tag;
  // The expected tag is set before any data so that the final step has it to compare with.
  if (EVP_CIPHER_CTX_ctrl(context->cipher.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()),
                          expected.data()) != 1) {
    return std::nullopt;
  }
  return GcmStreamDecryptor(std::move(context));
}

// True means only that the cipher ran; whether the bytes are authentic is known from finish alone.
bool GcmStreamDecryptor::update(std::span<unsigned char> piece) {
  if (!context_) return false;
  return in_pieces(piece, [&](unsigned char* out, int* written, const unsigned char* in, int length) {
    return EVP_DecryptUpdate(context_->cipher.get(), out, written, in, length);
  });
}

bool GcmStreamDecryptor::finish() {
  if (!context_) return false;
  const auto context = std::move(context_);
  // The final step compares the tags with CRYPTO_memcmp, in constant time.
  unsigned char nothing[EVP_MAX_BLOCK_LENGTH];
  int final_length = 0;
  return EVP_DecryptFinal_ex(context->cipher.get(), nothing, &final_length) == 1;
}

// A failed start or update skips the steps after it and gives false, as a wrong tag does.
bool aes_256_gcm_decrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data, const GcmTag& tag) {
  auto decryptor = GcmStreamDecryptor::start(key, nonce, tag);
  return decryptor && decryptor->update(data) && decryptor->finish();
}

}  // namespace pokira
