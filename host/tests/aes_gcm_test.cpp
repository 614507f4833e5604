/*
 * Checks AES-256-GCM encryption and decryption against published vectors. Each vector is kept as
 * hex text, turned into bytes or fixed-size arrays by the helpers, and run through both
 * parameterized tests. One goes from plaintext to ciphertext and tag and back; the other changes
 * the tag and expects decryption to fail.
 */
#include "aes_gcm.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokira {
namespace {

// Reads two digits per byte, so "b52c" gives 0xb5, 0x2c and an empty string gives no bytes.
// std::stoi throws if a pair doesn't start with a hex digit.
std::vector<unsigned char> from_hex(const std::string& hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t index = 0; index < hex.size(); index += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(index, 2), nullptr, 16)));
  }
  return bytes;
}

// The text must spell exactly as many bytes as the array holds: 64 digits for a 32-byte key, 24
// for a 12-byte nonce. EXPECT_EQ reports a mismatch but doesn't stop the copy.
template <class Array>
Array array_from_hex(const std::string& hex) {
  const auto bytes = from_hex(hex);
  Array array{};
  EXPECT_EQ(bytes.size(), array.size());
  std::copy(bytes.begin(), bytes.end(), array.begin());
  return array;
}

// All fields but name are hex. The name also becomes the suffix of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct KnownAnswer {
  std::string name;
  std::string key, nonce, plaintext, ciphertext, tag;
};

// GoogleTest finds this by argument-dependent lookup and prints the vector's name instead of a
// dump of the object's bytes.
void PrintTo(const KnownAnswer& known, std::ostream* stream) { *stream << known.name; }

class AesGcmKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(AesGcmKnownAnswer, EncryptsToTheVectorAndDecryptsBack) {
  const auto& known = GetParam();
  const auto key = array_from_hex<AesKey>(known.key);
  const auto nonce = array_from_hex<GcmNonce>(known.nonce);
  auto data = from_hex(known.plaintext);

  // Encryption works in place: data holds the plaintext before the call and the ciphertext after
  // it, and the tag comes back separately.
  const auto tag = aes_256_gcm_encrypt(key, nonce, data);
  // ASSERT rather than EXPECT, because tag.value() below needs a successful result.
  ASSERT_TRUE(tag.ok()) << tag.error();
  EXPECT_EQ(data, from_hex(known.ciphertext));
  EXPECT_EQ(tag.value(), array_from_hex<GcmTag>(known.tag));

  // Takes the ciphertext left in data by the encryption and turns it back in place. With an empty
  // plaintext, as in cavp_pt0, only the tag is really tested.
  ASSERT_TRUE(aes_256_gcm_decrypt(key, nonce, data, tag.value()));
  EXPECT_EQ(data, from_hex(known.plaintext));
}

TEST_P(AesGcmKnownAnswer, RefusesAWrongTag) {
  const auto& known = GetParam();
  auto data = from_hex(known.ciphertext);
  auto tag = array_from_hex<GcmTag>(known.tag);
  // Flips one bit of the last byte, so the tag ending in f0 in cavp_pt0 ends in f1. Key, nonce and
  // ciphertext stay right, which leaves the tag as the only cause of a refusal.
  tag[15] ^= 0x01;
  EXPECT_FALSE(aes_256_gcm_decrypt(array_from_hex<AesKey>(known.key), array_from_hex<GcmNonce>(known.nonce), data, tag));
}

// NIST CAVP gcmEncryptExtIV256 (96-bit IV, no AAD), Count 0 of the 0- and 128-bit plaintext
// groups, and the AES-256 test cases 13–15 of McGrew and Viega's GCM paper.
INSTANTIATE_TEST_SUITE_P(
    Vectors, AesGcmKnownAnswer,
    ::testing::Values(
        KnownAnswer{"cavp_pt0", "b52c505a37d78eda5dd34f20c22540ea1b58963cf8e5bf8ffa85f9f2492505b4",
                    "516c33929df5a3284ff463d7", "", "", "bdc1ac884d332457a1d2664f168c76f0"},
        KnownAnswer{"cavp_pt128", "31bdadd96698c204aa9ce1448ea94ae1fb4a9a0b3c9d773b51bb1822666b8f22",
                    "0d18e06c7c725ac9e362e1ce", "2db5168e932556f8089a0622981d017d",
                    "fa4362189661d163fcd6a56d8bf0405a", "d636ac1bbedd5cc3ee727dc2ab4a9489"},
        KnownAnswer{"mcgrew_viega_13", std::string(64, '0'), std::string(24, '0'), "", "",
                    "530f8afbc74536b9a963b4f1c4cb738b"},
        KnownAnswer{"mcgrew_viega_14", std::string(64, '0'), std::string(24, '0'), std::string(32, '0'),
                    "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        KnownAnswer{"mcgrew_viega_15", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
                    "cafebabefacedbaddecaf888",
                    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                    "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
                    "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                    "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
                    "b094dac5d93471bdec1a502270e3cc6c"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pokira
