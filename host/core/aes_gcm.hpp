#pragma once

#include <array>
#include <cstddef>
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

// Decrypts data and reports whether the tag matched; when it did not, data holds nothing usable.
bool aes_256_gcm_decrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data, const GcmTag& tag);

}  // namespace pokira
