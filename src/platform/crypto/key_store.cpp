#include "platform/crypto/key_store.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/set_aside.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::crypto {

// A wrapped secret is its nonce, followed by the AES-GCM output.

Bytes KeyStore::Encrypt(ByteView secret) const {
  Bytes key = ReadOrCreateKey();
  Bytes wrapped = RandomBytes(kGcmNonceSize);
  const Bytes sealed = AesGcmEncrypt(key, wrapped, secret);
  Wipe(key);
  wrapped.insert(wrapped.end(), sealed.begin(), sealed.end());
  return wrapped;
}

std::optional<Bytes> KeyStore::Decrypt(ByteView wrapped) const {
  std::optional<Bytes> key = ReadKey();
  if (!key || wrapped.size() < kGcmNonceSize) return std::nullopt;
  std::optional<Bytes> secret;
  try {
    secret = AesGcmDecrypt(*key, wrapped.first(kGcmNonceSize), wrapped.subspan(kGcmNonceSize));
  } catch (const CryptoError&) {
    secret.reset();
  }
  Wipe(*key);
  return secret;
}

std::optional<Bytes> KeyStore::ReadKey() const {
  const std::optional<std::string> content = ReadFile(keyFile_);
  if (!content || content->size() != kAesKeySize) return std::nullopt;
  return Bytes(content->begin(), content->end());
}

Bytes KeyStore::ReadOrCreateKey() const {
  if (auto key = ReadKey()) return std::move(*key);
  if (std::filesystem::exists(keyFile_)) {
    Log::Error("KeyStore: the device key is damaged; it is kept as {}", SetAside(keyFile_).string());
  }
  // Linking, unlike renaming, fails when another thread was first. Both then read the winner's key.
  const std::filesystem::path draft = keyFile_.string() + "." + EncodeHex(RandomBytes(4));
  WriteFileAtomically(draft, AsText(RandomBytes(kAesKeySize)), FileAccess::OwnerOnly);
  std::error_code linkError;
  std::filesystem::create_hard_link(draft, keyFile_, linkError);
  std::filesystem::remove(draft);
  if (auto key = ReadKey()) return std::move(*key);
  throw std::filesystem::filesystem_error("Could not make the device key", keyFile_, linkError);
}

}  // namespace orvessa::crypto
