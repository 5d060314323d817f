#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/crypto/encrypted_value.h"
#include "app/crypto/key_files.h"
#include "app/singleton.h"
#include "platform/cloud/record.h"

namespace orvessa::app {

struct UserData;

/// Keeps patients' personal data from the backend. Each therapist has an RSA key pair and an AES session key, made on
/// the device when their user document first lacks a key record; a recovery password carries them to another device.
class CryptoManager : public SingletonAppManager<CryptoManager> {
 public:
  using EncryptedValue = app::EncryptedValue;

  static constexpr const char* SCHEME_INFO = "RSA/2048/OAEP";
  static constexpr int RSA_KEYSIZE_BITS = 2048;

  /// The failure of whatever needs the keys while HasKeys is false.
  class KeysNotSetupException : public std::runtime_error {
   public:
    KeysNotSetupException() : runtime_error("KeysNotSetupException") {}
  };
  struct SecretWithEncapsulation {
    SecretBytes secret;
    Bytes encapsulation;
  };
  struct RecoveryKeyWithPassword {
    UserRecoveryKey record;
    std::string password;  ///< Stored nowhere: show it once.
  };

  /// Whether the signed-in therapist's keys, those of the user's key record, are on this device.
  bool HasKeys() const { return hasKeys_; }

  /// Encrypts the gzip of the record's JSON.
  template <class T>
  Task<EncryptedValue> EncryptObject(const T& input) {
    return EncryptJson(cloud::ToJson(cloud::ToValue(input)));
  }
  /// None when the value does not decrypt; fails when what is inside is not the record.
  template <class T>
  Task<std::optional<T>> DecryptObject(EncryptedValue input) {
    const std::optional<cloud::Value> content = co_await DecryptJson(std::move(input));
    if (!content) co_return std::nullopt;
    co_return cloud::FromValue<T>(*content);
  }
  Task<EncryptedValue> Encrypt(std::string_view text) { return Encrypt(Bytes(text.begin(), text.end())); }
  Task<EncryptedValue> Encrypt(Bytes plainText);
  /// None, and a logged error, when the value was altered or is under another key.
  Task<std::optional<Bytes>> Decrypt(EncryptedValue encryptedValue);

  /// A new AES-256 key, and that key wrapped with the given public key or the therapist's own.
  static SecretWithEncapsulation CreateEncapsulation(const crypto::RsaPublicKey& publicKey);
  SecretWithEncapsulation CreateEncapsulation();

  /// Ends once the backend holds the backup, and fails when it does not get it or cannot be reached.
  Task<RecoveryKeyWithPassword> CreateAndStoreRecoveryKey();
  /// Rebuilds the key files from the user's backup; answers whether it could.
  Task<bool> LoadRecoveryKey(std::string providedRecoveryKey);
  /// Without the blanks, "-" and "_" that people type between groups.
  static std::string SanitizeRecoveryKeyPassword(std::string_view pw);
  /// Those of the signed-in account.
  static void RemoveStoredKeyFiles();

 private:
  void OnFirstFrame() override;
  void CreateKeyIfNecessary(const UserData* user);
  Task<> CreateKeyRecord(std::shared_ptr<KeyFiles> files);
  Task<EncryptedValue> EncryptJson(std::string json);
  Task<std::optional<cloud::Value>> DecryptJson(EncryptedValue input);
  void UpdateHasKeys();
  /// Throws KeysNotSetupException unless HasKeys.
  KeyFiles& EnsureHasKeys();

  std::string accountId_;
  /// Replaced whenever the account changes, which is how a task notices that its account has gone.
  std::shared_ptr<KeyFiles> files_;
  bool hasKeys_ = false;
  bool creatingKeyPair_ = false;  ///< Stays set after a failure, so that it is not tried again and again.
};

}  // namespace orvessa::app
