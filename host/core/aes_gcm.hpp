#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <variant>

#include "result.hpp"

namespace pokira {

using AesKey = std::array<unsigned char, 32>;
using GcmNonce = std::array<unsigned char, 12>;
using GcmTag = std::array<unsigned char, 16>;

// AES-256-GCM (NIST SP 800-38D) with a 96-bit nonce and no associated data. Both work in place so
// that a whole pak never exists twice in memory.

// Encrypts data and returns its tag; fails with "暗号化に失敗" when data is too long for GCM.
Result<GcmTag> aes_256_gcm_encrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data);

// Encrypts a message that arrives piece by piece, in place: the same ciphertext and tag as
// aes_256_gcm_encrypt of the pieces joined, without ever holding them together.
class GcmStreamEncryptor {
 public:
  // Fails with "暗号化に失敗" when the cipher cannot be set up.
  static Result<GcmStreamEncryptor> start(const AesKey& key, const GcmNonce& nonce);
  GcmStreamEncryptor(GcmStreamEncryptor&&) noexcept;
  GcmStreamEncryptor& operator=(GcmStreamEncryptor&&) noexcept;
  ~GcmStreamEncryptor();

  // The next piece; false when the cipher refused it or the message grew too long for GCM.
  bool update(std::span<unsigned char> piece);
  // The tag of everything given; the encryptor is spent afterwards.
  Result<GcmTag> finish();

 private:
  struct Context;
  explicit GcmStreamEncryptor(std::unique_ptr<Context> context);
  std::unique_ptr<Context> context_;
};

// Decrypts a message that arrives piece by piece, in place, against the tag that must close it.
// Until finish has said yes, nothing decrypted may be trusted.
class GcmStreamDecryptor {
 public:
  // Nothing when the cipher cannot be set up.
  static std::optional<GcmStreamDecryptor> start(const AesKey& key, const GcmNonce& nonce, const GcmTag& tag);
  GcmStreamDecryptor(GcmStreamDecryptor&&) noexcept;
  GcmStreamDecryptor& operator=(GcmStreamDecryptor&&) noexcept;
  ~GcmStreamDecryptor();

  bool update(std::span<unsigned char> piece);
  // Whether the tag matched (compared in constant time); the decryptor is spent afterwards.
  bool finish();

 private:
  struct Context;
  explicit GcmStreamDecryptor(std::unique_ptr<Context> context);
  std::unique_ptr<Context> context_;
};

// Decrypts data and reports whether the tag matched; when it did not, data holds nothing usable.
bool aes_256_gcm_decrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data, const GcmTag& tag);

}  // namespace pokira
