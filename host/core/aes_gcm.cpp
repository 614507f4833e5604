#include "aes_gcm.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace pokira {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// EVP takes int lengths, so longer data goes through in pieces; GCM keeps its counter across them.
constexpr std::size_t piece_size = std::size_t{1} << 30;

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

}  // namespace

Result<GcmTag> aes_256_gcm_encrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data) {
  const Error failure{"暗号化に失敗"};
  const CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) {
    return failure;
  }
  const bool encrypted = in_pieces(data, [&](unsigned char* out, int* written, const unsigned char* in, int length) {
    return EVP_EncryptUpdate(context.get(), out, written, in, length);
  });
  // GCM writes nothing at the end; the buffer is there because the interface asks for one.
  unsigned char nothing[EVP_MAX_BLOCK_LENGTH];
  int final_length = 0;
  GcmTag tag{};
  if (!encrypted || EVP_EncryptFinal_ex(context.get(), nothing, &final_length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data()) != 1) {
    return failure;
  }
  return tag;
}

bool aes_256_gcm_decrypt(const AesKey& key, const GcmNonce& nonce, std::span<unsigned char> data, const GcmTag& tag) {
  const CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) {
    return false;
  }
  GcmTag expected = tag;
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()), expected.data()) !=
      1) {
    return false;
  }
  const bool decrypted = in_pieces(data, [&](unsigned char* out, int* written, const unsigned char* in, int length) {
    return EVP_DecryptUpdate(context.get(), out, written, in, length);
  });
  // The final step compares the tags with CRYPTO_memcmp, in constant time.
  unsigned char nothing[EVP_MAX_BLOCK_LENGTH];
  int final_length = 0;
  return decrypted && EVP_DecryptFinal_ex(context.get(), nothing, &final_length) == 1;
}

}  // namespace pokira
