/*
 * Creates, checks, backs up and recovers the signed-in therapist's keys, and encrypts and decrypts
 * values with them. Each user change runs CreateKeyIfNecessary, which opens the account's KeyFiles
 * and then either checks them against the user's key record or starts CreateKeyRecord. `hasKeys_`
 * is the gate: EnsureHasKeys throws until UpdateHasKeys has found usable files. Work that waits
 * keeps its own pointer to the files and compares it with `files_` afterwards, since the account
 * may have changed in between.
 */
#include "app/crypto/crypto_manager.h"

#include <chrono>

#include "app/cloud/firebase_manager.h"
#include "app/crypto/recovery_backup.h"
#include "app/users/user_audit_log.h"
#include "app/users/user_manager.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/gzip.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::app {
namespace {

constexpr const char* kCreationLogType = "crypto_create_key_pair";

/// Runs `work` and logs how long it took.
template <class Work>
auto Timed(std::string_view what, Work work) {
  const auto start = std::chrono::steady_clock::now();
  auto result = work();
  // Dividing the durations gives whole milliseconds, rounded down: 1.9 ms is logged as 1.
  Log::Info("{} {}ms", what, (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
  return result;
}

crypto::RsaPrivateKey GenerateRsaKeyPair() {
  return Timed("key pair generated in",
               [] { return crypto::RsaPrivateKey::Generate(CryptoManager::RSA_KEYSIZE_BITS); });
}

SecretBytes ExtractSessionKey(const crypto::RsaPrivateKey& privateKey, ByteView encapsulation) {
  return Timed("Extracted session key:", [&] { return SecretBytes(privateKey.DecryptOaep(encapsulation)); });
}

// Turns the none of a key store that cannot unwrap into an exception, for callers that cannot go
// on without the key.
SecretBytes RequireSessionKey(KeyFiles& files) {
  if (const auto key = files.RetrieveDefaultSessionKey()) return *key;
  throw crypto::CryptoError("The key store cannot unwrap the session key");
}

struct RecoveredKeys {
  crypto::RsaPrivateKey privateKey;
  crypto::RsaPublicKey publicKey;
  SecretBytes sessionKey;
};

// The caller has checked that RecoveryKey is set. The password is used exactly as passed,
// separators included. The session key comes out of the user's key record, so a private key that
// does not belong to that record fails here, before anything is stored.
RecoveredKeys Recover(const UserData& user, std::string_view password) {
  const auto privateKey = crypto::RsaPrivateKey::FromPkcs1(RecoveryBackup::Open(*user.RecoveryKey, password));
  if (!user.EncryptionKey) throw MissingReferenceError("The user has no encryption record");
  return {privateKey, crypto::RsaPublicKey::FromPem(user.EncryptionKey->publicKey),
          ExtractSessionKey(privateKey, user.EncryptionKey->EncryptedSecretBytes())};
}

}  // namespace

void CryptoManager::OnFirstFrame() {
  Keep(UserManager::Instance()->OnUserChanged([this](const UserData* user) { CreateKeyIfNecessary(user); }));
}

void CryptoManager::CreateKeyIfNecessary(const UserData* user) {
  if (const std::string accountId = user ? user->id : ""; accountId != accountId_) {
    // `hasKeys_` must fall together with `files_`, because EnsureHasKeys dereferences the files on
    // the strength of the flag alone. Clearing `creatingKeyPair_` lets the new account make its
    // own keys even if the last one's attempt failed or is still running.
    hasKeys_ = creatingKeyPair_ = false;
    files_ = nullptr;
    accountId_ = accountId;
    if (user) files_ = std::make_shared<KeyFiles>(accountId);
  }
  // The order matters: without a user `files_` is null, so `user` is not dereferenced.
  if (creatingKeyPair_ || !files_ || !user->IsPhysician()) return;
  if (user->EncryptionKey) {
    UpdateHasKeys();
  } else {
    CreateKeyRecord(files_);
  }
}

// Takes shared ownership, so the files outlive an account change during the waits. The session key
// is made once, saved wrapped by the device, and sent to the backend wrapped with the public key.
Task<> CryptoManager::CreateKeyRecord(std::shared_ptr<KeyFiles> files) {
  const Ref<UserManager> users = UserManager::Instance();
  // Set before the first wait, so that a user change during key generation does not start a second
  // pair.
  creatingKeyPair_ = true;
  users->WriteAuditLog(UserAuditLog::InitStartLog(kCreationLogType, AuditLogStatus::Success));

  // Keys whose record was lost may already protect names, so they are never replaced.
  if (files->AllExist()) {
    Log::Info("CryptoManager: No encryption record found, sending that of the stored keys.");
  } else {
    Log::Info("No encryption key found generating a new one.");
    Log::Info("CryptoManager: Generating new set of keys.");
    const crypto::RsaPrivateKey keyPair = co_await RunOnPool(GenerateRsaKeyPair);
    // Compares pointers, not account ids: signing out and back in to the same account makes a new
    // KeyFiles, and this task must still stop. It leaves `creatingKeyPair_` alone, which by now
    // belongs to the new account.
    if (files != files_) co_return;
    files->Save(keyPair, keyPair.PublicKey(), SecretBytes(crypto::RandomBytes(crypto::kAesKeySize)));
  }

  const crypto::RsaPublicKey publicKey = files->LoadPublicKey();
  // The session key is read back through the key store, so a device that cannot unwrap its own
  // files throws here and no record is sent.
  const UserEncryptionKey record{.encSecret = EncodeBase64(publicKey.EncryptOaep(RequireSessionKey(*files))),
                                 .publicKey = publicKey.ToPem(),
                                 .publicKeyInfo = SCHEME_INFO,
                                 .createdAt = Time::UtcNow()};
  co_await users->UpdateUserProperties({{"EncryptionKey", cloud::ToValue(record)}});
  if (files != files_) co_return;

  // UpdateHasKeys compares the files with the local user, so the record has to be there first.
  users->CurrentUser()->EncryptionKey = record;
  creatingKeyPair_ = false;
  UpdateHasKeys();
  users->WriteAuditLog(UserAuditLog::InitFinishLog(kCreationLogType, AuditLogStatus::Success));
}

// Reads the files and asks the key store, so call it after the files or the key record change; the
// flag does not follow by itself.
void CryptoManager::UpdateHasKeys() {
  // Files that lost the race against another device's, or their device key, count as missing, so recovery is offered.
  const std::shared_ptr<UserData> user = UserManager::Instance()->CurrentUser();
  hasKeys_ = files_ && user && user->EncryptionKey && files_->AreUsableFor(user->EncryptionKey->publicKey);
}

KeyFiles& CryptoManager::EnsureHasKeys() {
  if (!hasKeys_) throw KeysNotSetupException();
  return *files_;
}

Task<EncryptedValue> CryptoManager::Encrypt(Bytes plainText) {
  // A fresh nonce for each value is essential, since all values encrypted here share the session
  // key and AES-GCM breaks when a nonce repeats under one key. `encapsulation` stays unset, which
  // sends Decrypt to the session key.
  const Bytes nonce = crypto::RandomBytes(crypto::kGcmNonceSize);
  const Bytes sealed = crypto::AesGcmEncrypt(RequireSessionKey(EnsureHasKeys()), nonce, plainText);
  co_return EncryptedValue{.secret = EncodeBase64(sealed), .nonce = EncodeBase64(nonce)};
}

// EnsureHasKeys stands outside the try, so missing keys reach the caller as KeysNotSetupException,
// while a bad value ends as none.
Task<std::optional<Bytes>> CryptoManager::Decrypt(EncryptedValue value) {
  KeyFiles& files = EnsureHasKeys();
  try {
    // A value with its own encapsulation needs the private key to unwrap its key; one without uses
    // the default session key and spares the RSA step.
    const std::optional<SecretBytes> key =
        value.HasEncapsulation() ? ExtractSessionKey(crypto::RsaPrivateKey::FromPkcs1(files.RetrievePrivateKeyBytes()),
                                                     value.EncapsulationBytes())
                                 : files.RetrieveDefaultSessionKey();
    if (key) co_return crypto::AesGcmDecrypt(*key, value.NonceBytes(), value.SecretBytes());
  } catch (...) {
    Log::Exception("Could not decrypt value");
  }
  co_return std::nullopt;
}

Task<EncryptedValue> CryptoManager::EncryptJson(std::string json) { return Encrypt(crypto::Gzip(AsBytes(json))); }

Task<std::optional<cloud::Value>> CryptoManager::DecryptJson(EncryptedValue input) {
  const std::optional<Bytes> packed = co_await Decrypt(std::move(input));
  if (!packed) co_return std::nullopt;
  try {
    co_return cloud::ParseJson(AsText(crypto::Gunzip(*packed)));
  } catch (const cloud::ConversionError&) {
    // The parser's own message quotes the text, which must not reach a log.
    throw cloud::ConversionError("The decrypted value is not JSON");
  }
}

// The secret is for encrypting, the encapsulation for storing beside the result: only the holder
// of the matching private key can get the secret back from it.
CryptoManager::SecretWithEncapsulation CryptoManager::CreateEncapsulation(const crypto::RsaPublicKey& publicKey) {
  const SecretBytes secret(crypto::RandomBytes(crypto::kAesKeySize));
  return {secret, publicKey.EncryptOaep(secret)};
}

CryptoManager::SecretWithEncapsulation CryptoManager::CreateEncapsulation() {
  return CreateEncapsulation(EnsureHasKeys().LoadPublicKey());
}

Task<CryptoManager::RecoveryKeyWithPassword> CryptoManager::CreateAndStoreRecoveryKey() {
  const SecretBytes privateKey = EnsureHasKeys().RetrievePrivateKeyBytes();
  // Kept to notice an account change during the two waits below, which would otherwise store this
  // private key's backup with another user.
  const std::shared_ptr<KeyFiles> files = files_;
  const std::string password = RecoveryBackup::NewPassword();
  const UserRecoveryKey record = co_await RunOnPool([=] { return RecoveryBackup::Seal(privateKey, password); });
  // Offline, the write would wait and later replace the old backup with one whose password nobody has seen.
  co_await FirebaseManager::Functions().Call("ping");
  // Checked afresh, since the key files or the user's record may also have changed while sealing
  // and pinging.
  UpdateHasKeys();
  if (files != files_ || !hasKeys_) throw KeysNotSetupException();
  co_await UserManager::Instance()->UpdateUserProperties({{"RecoveryKey", cloud::ToValue(record)}});
  co_return RecoveryKeyWithPassword{record, password};
}

// A wrong password, a damaged backup, an account change and a failed save all answer false; the
// first, second and last are logged.
Task<bool> CryptoManager::LoadRecoveryKey(std::string providedRecoveryKey) {
  const std::shared_ptr<UserData> user = UserManager::Instance()->CurrentUser();
  const std::shared_ptr<KeyFiles> files = files_;
  if (!user || !user->RecoveryKey || !files) co_return false;

  // The pool works on a copy of the user, so changes to the live one cannot interfere.
  const Task<RecoveredKeys> recovery =
      RunOnPool([user = *user, providedRecoveryKey] { return Recover(user, providedRecoveryKey); });
  co_await WhenSettled(recovery);
  if (recovery.IsFaulted()) {
    Log::Exception("Could not extract recovery key", recovery.Error());
    co_return false;
  }
  if (files != files_) co_return false;

  const RecoveredKeys keys = recovery.Result();
  const bool stored = Guarded("Could not store extracted recovery key",
                              [&] { files->Save(keys.privateKey, keys.publicKey, keys.sessionKey); });
  // Save writes three files in turn, so a failure can leave a new private key beside an old public
  // key. Removing them all keeps such a mix from being taken for a set.
  if (!stored) files->Remove();
  UpdateHasKeys();
  co_return stored;
}

// Only separators go and case is kept: "BCDF-GHJ k" becomes "BCDFGHJk".
std::string CryptoManager::SanitizeRecoveryKeyPassword(std::string_view pw) {
  std::string password(pw);
  std::erase_if(password, [](char c) { return c == ' ' || c == '-' || c == '_'; });
  return password;
}

// Works without a manager, through a KeyFiles of its own. The manager's KeyFiles may still cache
// the keys, but its check looks for the files on disk, so `hasKeys_` turns false once they are
// gone.
void CryptoManager::RemoveStoredKeyFiles() {
  KeyFiles(FirebaseManager::UserId()).Remove();
  if (HasInstance()) Instance()->UpdateHasKeys();
}

}  // namespace orvessa::app
