/*
 * Checks hashing, key derivation, AES-GCM, RSA, gzip and the key store, first against known
 * results and then by round trips and damaged input. Damaged or cut data must raise CryptoError
 * and never come back as plain text. The key store differs: it answers with an empty result when
 * it cannot unwrap. Its tests build a new KeyStore for each call, so the key has to come from the
 * folder and not from memory.
 */
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/gzip.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/key_store.h"
#include "platform/crypto/rsa.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::crypto {
namespace {

TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(EncodeHex(Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(EncodeHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(EncodeHex(Pbkdf2Sha256("passwd", AsBytes("salt"), 1, 16)), "554dd37fe6a9693b2cee02541a3cf978");
  EXPECT_EQ(EncodeHex(Scrypt("pleaseletmein", AsBytes("SodiumChloride"), 14, 16)), "7023bdcb3afd7348461c06cd81fd38eb");
  // Sixteen bytes of input give 32: the ciphertext and then the 16-byte tag.
  EXPECT_EQ(EncodeHex(AesGcmEncrypt(Bytes(32), Bytes(12), Bytes(16))),
            "cea7403d4d606b6e074ec5d3baf39d18"
            "d0d1c8a799996bf0265b98b5d48ab919");
}

TEST(Crypto, AesGcmRefusesAnyAlteredByte) {
  const Bytes key = RandomBytes(kAesKeySize), nonce = RandomBytes(kGcmNonceSize);
  const Bytes sealed = AesGcmEncrypt(key, nonce, AsBytes("name"));
  EXPECT_EQ(AsText(AesGcmDecrypt(key, nonce, sealed)), "name");
  // The four bytes of text and the 16 of the tag are altered one at a time, so a tag compared only
  // in part would show.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes altered = sealed;
    altered[i] ^= 1;
    EXPECT_THROW(AesGcmDecrypt(key, nonce, altered), CryptoError) << i;
  }
  // Fifteen bytes cannot even hold the tag.
  EXPECT_THROW(AesGcmDecrypt(key, nonce, Bytes(15)), CryptoError);
  EXPECT_THROW(AesGcmDecrypt(key, Bytes(3), sealed), CryptoError);
  // Empty text is valid: it seals to a bare tag and opens as empty without an error.
  EXPECT_TRUE(AesGcmDecrypt(key, nonce, AesGcmEncrypt(key, nonce, {})).empty());
}

TEST(Crypto, RsaKeysSurviveTheirStoredForms) {
  const auto key = RsaPrivateKey::Generate(2048);
  const std::string pem = key.PublicKey().ToPem();
  EXPECT_TRUE(pem.starts_with("-----BEGIN PUBLIC KEY-----"));
  // The first four bytes are the outer SEQUENCE's tag and length. Then come 02 01 00, the version,
  // and 02, the tag of the modulus.
  const Bytes der = key.ToPkcs1();
  // PKCS#1 has the modulus, an INTEGER, right after the version; PKCS#8 would have a SEQUENCE there.
  EXPECT_EQ(EncodeHex(ByteView(der).subspan(4, 4)), "02010002");

  // Encrypting with the key read from PEM and decrypting with the one read from DER proves that
  // both forms hold the same pair.
  Bytes wrapped = RsaPublicKey::FromPem(pem).EncryptOaep(AsBytes("session key"));
  // The wrapped size is that of the modulus: 2048 bits are 256 bytes, however short the message.
  EXPECT_EQ(wrapped.size(), 256u);
  EXPECT_EQ(AsText(RsaPrivateKey::FromPkcs1(der).DecryptOaep(wrapped)), "session key");
  wrapped[7] ^= 1;
  EXPECT_THROW(key.DecryptOaep(wrapped), CryptoError);
  EXPECT_THROW(RsaPublicKey::FromPem("not a key"), CryptoError);
  EXPECT_THROW(RsaPrivateKey::FromPkcs1(ByteView(der).first(100)), CryptoError);
}

TEST(Crypto, GunzipRefusesCutAndOversizedStreams) {
  const Bytes data(100'000, 'a');
  const Bytes packed = Gzip(data);
  EXPECT_EQ(EncodeHex(ByteView(packed).first(2)), "1f8b");
  EXPECT_EQ(Gunzip(packed), data);
  // The last byte belongs to the trailer, so all the data has been unpacked by then and the stream
  // must still be refused.
  EXPECT_THROW(Gunzip(ByteView(packed).first(packed.size() - 1)), CryptoError);
  // The second argument caps the unpacked size. One byte less than the data needs is enough to
  // fail.
  EXPECT_THROW(Gunzip(packed, data.size() - 1), CryptoError);
}

TEST(KeyStore, UnwrapsOnItsOwnDeviceOnly) {
  const TemporaryFolder device, otherDevice;
  const Bytes wrapped = KeyStore(device.Path()).Encrypt(AsBytes("secret"));
  EXPECT_FALSE(Contains(AsText(wrapped), "secret"));
  EXPECT_EQ(AsText(KeyStore(device.Path()).Decrypt(wrapped).value()), "secret");
  EXPECT_EQ(std::filesystem::status(device.Path() / "device.key").permissions(), std::filesystem::perms(0600));

  // This folder has no key yet. The next line uses the store there once, so that the check after
  // it meets a different key and not a missing one.
  EXPECT_FALSE(KeyStore(otherDevice.Path()).Decrypt(wrapped));
  KeyStore(otherDevice.Path()).Encrypt({});
  EXPECT_FALSE(KeyStore(otherDevice.Path()).Decrypt(wrapped));
  EXPECT_FALSE(KeyStore(device.Path()).Decrypt(Bytes(5)));
}

}  // namespace
}  // namespace orvessa::crypto
