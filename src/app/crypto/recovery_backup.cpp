/*
 * Seals a private key with AES-GCM under a key derived from a password, and opens it again. The
 * record carries the salt and nonce, so the password is all that Open needs besides.
 */
#include "app/crypto/recovery_backup.h"

#include "platform/core/time.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::app::RecoveryBackup {
namespace {

SecretBytes DeriveKey(const UserRecoveryKey& record, std::string_view password) {
  return SecretBytes(
      crypto::Pbkdf2Sha256(password, record.SaltBytes(), RECOVERY_KEY_ITERATION_COUNT, crypto::kAesKeySize));
}

}  // namespace

// 30 characters from 24 allow 24^30 passwords, about 137 bits.
std::string NewPassword() { return crypto::RandomText(RECOVERY_KEY_PASSWORD_LENGTH, "BCDFGHJKMPQRTVWXY2346789"); }

UserRecoveryKey Seal(ByteView privateKey, std::string_view password) {
  UserRecoveryKey record{.createdAt = Time::UtcNow(), .keyInfo = "Pkcs5S2-SHA256-AES256/GCM"};
  // Salt and nonce must be in the record before the encryption below, which reads both back from
  // it.
  record.SetSaltBytes(crypto::RandomBytes(RECOVERY_KEY_SALT_LENGTH));
  record.SetNonceBytes(crypto::RandomBytes(crypto::kGcmNonceSize));
  record.SetEncryptedKeyBytes(crypto::AesGcmEncrypt(DeriveKey(record, password), record.NonceBytes(), privateKey));
  return record;
}

SecretBytes Open(const UserRecoveryKey& record, std::string_view password) {
  return SecretBytes(
      crypto::AesGcmDecrypt(DeriveKey(record, password), record.NonceBytes(), record.EncryptedKeyBytes()));
}

}  // namespace orvessa::app::RecoveryBackup
