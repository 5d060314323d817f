/*
 * Stores and loads one account's keys. Secrets pass through the device's key store on the way to
 * disk and back, and the caches hold them in their wrapped form, so each retrieval unwraps anew.
 * Save fills the caches and Remove empties them; otherwise the first use reads the file.
 */
#include "app/crypto/key_files.h"

#include "app/crypto/android_key_manager.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;

// The id becomes part of the file name, so anything but a plain name throws before a path is
// built. Account "abc" gets "abc_public.key" and its two siblings.
fs::path FileOf(const std::string& accountId, const char* suffix) {
  if (!IsPlainFileName(accountId)) throw FormatError("No key files for the account \"" + accountId + "\"");
  return Device::DataFolder() / (accountId + suffix);
}

std::string ReadKeyFile(const fs::path& file) {
  if (auto content = ReadFile(file)) return *std::move(content);
  throw MissingReferenceError(file.string() + " is missing");
}

// Returns the wrapped bytes so that Save can cache just what it wrote.
Bytes WrapAndWrite(ByteView secret, const fs::path& file) {
  Bytes wrapped = AndroidKeyManager::Encrypt(secret);
  WriteFileAtomically(file, AsText(wrapped), FileAccess::OwnerOnly);
  return wrapped;
}

// Throws when the file is missing, but answers none when the key store refuses the bytes. They
// stay cached either way, so another try does not read the file again.
std::optional<SecretBytes> Unwrap(std::optional<Bytes>& cache, const fs::path& file) {
  if (!cache) {
    const std::string content = ReadKeyFile(file);
    cache.emplace(content.begin(), content.end());
  }
  auto secret = AndroidKeyManager::Decrypt(*cache);
  if (!secret) return std::nullopt;
  return SecretBytes(*std::move(secret));
}

}  // namespace

KeyFiles::KeyFiles(const std::string& accountId)
    : publicKeyFile_(FileOf(accountId, "_public.key")),
      privateKeyFile_(FileOf(accountId, "_private.key")),
      sessionKeyFile_(FileOf(accountId, "_default_session.key")) {}

bool KeyFiles::AllExist() const {
  return fs::is_regular_file(publicKeyFile_) && fs::is_regular_file(privateKeyFile_) &&
         fs::is_regular_file(sessionKeyFile_);
}

bool KeyFiles::AreUsableFor(std::string_view publicKeyPem) {
  try {
    // AllExist comes first because cached keys would hide deleted files. Both public keys are
    // parsed and written out again, so mere differences in PEM layout do not count. Unwrapping the
    // session key tests the device's key store.
    return AllExist() && LoadPublicKey().ToPem() == crypto::RsaPublicKey::FromPem(publicKeyPem).ToPem() &&
           RetrieveDefaultSessionKey();
  } catch (const std::exception& error) {
    Log::Warn("The stored keys cannot be used: {}", error.what());
    return false;
  }
}

// Each file is replaced atomically, but not the three together: a throw midway leaves the earlier
// ones new. Each cache is set only after its file is written.
void KeyFiles::Save(const crypto::RsaPrivateKey& privateKey, const crypto::RsaPublicKey& publicKey,
                    ByteView sessionKey) {
  privateKeyEncrypted_ = WrapAndWrite(SecretBytes(privateKey.ToPkcs1()), privateKeyFile_);
  Log::Info("private key (encrypted) written to file at: {}", privateKeyFile_.string());
  WriteFileAtomically(publicKeyFile_, publicKey.ToPem());
  publicKey_ = publicKey;
  Log::Info("public key written to file at: {}", publicKeyFile_.string());
  defaultSessionKeyEncrypted_ = WrapAndWrite(sessionKey, sessionKeyFile_);
  Log::Info("encrypted default session key written to file at: {}", sessionKeyFile_.string());
}

void KeyFiles::Remove() {
  // The caches go first and each deletion is guarded by itself, so one file that cannot be deleted
  // does not keep the rest.
  publicKey_.reset();
  privateKeyEncrypted_.reset();
  defaultSessionKeyEncrypted_.reset();
  for (const fs::path& file : {publicKeyFile_, privateKeyFile_, sessionKeyFile_}) {
    Guarded("Could not delete a key file", [&] { fs::remove(file); });
  }
}

// The reference points into the cache, so it does not outlast Remove.
const crypto::RsaPublicKey& KeyFiles::LoadPublicKey() {
  if (!publicKey_) publicKey_ = crypto::RsaPublicKey::FromPem(ReadKeyFile(publicKeyFile_));
  return *publicKey_;
}

SecretBytes KeyFiles::RetrievePrivateKeyBytes() {
  if (const auto key = Unwrap(privateKeyEncrypted_, privateKeyFile_)) return *key;
  throw crypto::CryptoError("The key store cannot unwrap the private key");
}

std::optional<SecretBytes> KeyFiles::RetrieveDefaultSessionKey() {
  return Unwrap(defaultSessionKeyEncrypted_, sessionKeyFile_);
}

}  // namespace orvessa::app
