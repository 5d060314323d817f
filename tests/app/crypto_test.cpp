/*
 * Follows a therapist's keys through their life: creation, sealing and opening of values, logout,
 * loss of files, and recovery by password. The tests seal the same small vault, then damage or
 * remove one part of the state, which is spread over key files on the device and the user's record
 * on the server. Opening the vault again proves that the right keys came back, since newly made
 * keys could not open the old value. Restarts separate what is stored from what is merely held in
 * memory.
 */
#include "app/crypto/crypto_manager.h"
#include "platform/crypto/aes_gcm.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;

struct Vault {
  std::string firstName, lastName;
  bool operator==(const Vault&) const = default;
};
// The description gives the fields the names under which they are serialised, as the JSON at the
// end of the last test shows.
BOOST_DESCRIBE_STRUCT(Vault, (), (firstName, lastName))

class CryptoTest : public test::AppTest {
 protected:
  static CryptoManager& Crypto() { return *CryptoManager::Instance(); }
  static std::optional<Vault> Open(const EncryptedValue& value) { return Await(Crypto().DecryptObject<Vault>(value)); }
  // The role has to come first, because without it encryption throws KeysNotSetupException.
  EncryptedValue SealAsTherapist(const Vault& vault) {
    BecomeTherapist();
    return Await(Crypto().EncryptObject(vault));
  }

  const Vault ada{"Adalinda", "Lovelettre"};
};

TEST_F(CryptoTest, OnlyATherapistGetsKeysAndTheyGoAtLogout) {
  EXPECT_THROW(Await(Crypto().Encrypt("text")), CryptoManager::KeysNotSetupException);
  const EncryptedValue sealed = SealAsTherapist(ada);
  EXPECT_EQ(server.Field(UserPath(), "EncryptionKey.publicKeyInfo"), "RSA/2048/OAEP");
  EXPECT_EQ(AuditLogs("crypto_create_key_pair").size(), 2u);
  // The same vault sealed twice must get a fresh nonce: AES-GCM loses its secrecy when a nonce is
  // used again with the same key.
  EXPECT_NE(Await(Crypto().EncryptObject(ada)).nonce, sealed.nonce);

  // A restart keeps the keys, while a logout removes them for the next start too.
  RestartApp();
  EXPECT_EQ(Open(sealed), ada);
  Await(Users().Logout());
  EXPECT_FALSE(Crypto().HasKeys());
  StartApp();
  EXPECT_THROW(Open(sealed), CryptoManager::KeysNotSetupException);
}

TEST_F(CryptoTest, AnAlteredValueGivesNone) {
  EncryptedValue sealed = SealAsTherapist(ada);
  Bytes secret = sealed.SecretBytes();
  // One flipped bit is enough, as GCM authenticates the whole ciphertext. The second case fails
  // earlier, at the decoding, yet must end the same way: no value and one logged error.
  secret[3] ^= 1;
  for (const std::string& altered : {EncodeBase64(secret), std::string("not Base64")}) {
    sealed.secret = altered;
    EXPECT_EQ(Open(sealed), std::nullopt);
    EXPECT_EQ(log.TakeErrors("Could not decrypt value"), 1);
  }
}

TEST_F(CryptoTest, AValueWithItsOwnKeyIsOpenedWithThePrivateKey) {
  BecomeTherapist();
  const auto key = Crypto().CreateEncapsulation();
  // The key was made for this one message, so the constant nonce is used with it once. The fields
  // follow in the order wrapped key, ciphertext, nonce.
  const Bytes nonce(crypto::kGcmNonceSize, 7), text{1, 2, 3};
  EXPECT_EQ(
      Await(Crypto().Decrypt({EncodeBase64(key.encapsulation),
                              EncodeBase64(crypto::AesGcmEncrypt(key.secret, nonce, text)), EncodeBase64(nonce)})),
      text);
}

TEST_F(CryptoTest, ALostRecordIsRebuiltFromTheKeysOnTheDevice) {
  const EncryptedValue sealed = SealAsTherapist(ada);
  const cloud::Value publicKey = server.Field(UserPath(), "EncryptionKey.publicKey");
  // The record is deleted while the device still has its keys, and the next read must find the
  // same public key again. A new pair would leave the sealed value and later backups without a
  // match.
  SetUserFields({{"EncryptionKey", cloud::FieldValue::Delete}});
  EXPECT_EQ(server.Field(UserPath(), "EncryptionKey.publicKey"), publicKey);

  const std::string password = Await(Crypto().CreateAndStoreRecoveryKey()).password;
  Settle();
  CryptoManager::RemoveStoredKeyFiles();
  ASSERT_TRUE(Await(Crypto().LoadRecoveryKey(password)));
  EXPECT_EQ(Open(sealed), ada);
}

TEST_F(CryptoTest, RecoveryNeedsTheExactPasswordAndWritesAllFilesOrNone) {
  const EncryptedValue sealed = SealAsTherapist(ada);
  const std::string password = Await(Crypto().CreateAndStoreRecoveryKey()).password;
  // The alphabet has 24 symbols, without vowels and without 0, 1, 5, L, N, S and Z. Thirty of them
  // allow 24^30, about 2^137, passwords.
  EXPECT_THAT(password, testing::MatchesRegex("[BCDFGHJKMPQRTVWXY2346789]{30}"));
  CryptoManager::RemoveStoredKeyFiles();
  RestartApp();
  EXPECT_FALSE(Crypto().HasKeys());

  // Loading does not fold case, so the right letters in lower case are a wrong password.
  EXPECT_FALSE(Await(Crypto().LoadRecoveryKey(ToLower(password))));
  EXPECT_EQ(log.TakeErrors("Could not extract recovery key"), 1);

  // A folder in the last file's place makes its write fail.
  fs::create_directory(dataFolder.Path() / "u1_default_session.key");
  EXPECT_FALSE(Await(Crypto().LoadRecoveryKey(password)));
  EXPECT_EQ(log.TakeErrors("Could not store extracted recovery key"), 1);
  // The private key file must be gone as well: a part of the set left behind would mix with files
  // of another attempt.
  EXPECT_FALSE(fs::exists(dataFolder.Path() / "u1_private.key"));

  // The 30 characters are typed as 5, a hyphen, 5, a space with an underscore, and 20. Sanitizing
  // has to remove the three separators before the password is used.
  const std::string typed = password.substr(0, 5) + "-" + password.substr(5, 5) + " _" + password.substr(10);
  EXPECT_TRUE(Await(Crypto().LoadRecoveryKey(CryptoManager::SanitizeRecoveryKeyPassword(typed))));
  EXPECT_EQ(Open(sealed), ada);
}

TEST_F(CryptoTest, NoPasswordIsGivenForABackupThatWasNotStored) {
  BecomeTherapist();
  // With the user's document gone the save fails, and the error must reach the caller instead of a
  // password that opens nothing.
  server->Delete(UserPath());
  EXPECT_THROW(Await(Crypto().CreateAndStoreRecoveryKey()), cloud::Error);
  EXPECT_EQ(log.TakeErrors("Could not save user ^^"), 1);
}

TEST_F(CryptoTest, ABackupAskedForOfflineNeverReplacesTheOldOne) {
  BecomeTherapist();
  Await(Crypto().CreateAndStoreRecoveryKey());
  const cloud::Value backup = server.Field(UserPath(), "RecoveryKey");
  SetOffline(true);
  EXPECT_THROW(Await(Crypto().CreateAndStoreRecoveryKey()), cloud::Error);
  SetOffline(false);
  // Reconnecting and restarting gives a write left in a queue the chance to go out. The user was
  // told that the backup failed, so such a late write would make the old password worthless.
  RestartApp();
  EXPECT_EQ(server.Field(UserPath(), "RecoveryKey"), backup);
}

TEST_F(CryptoTest, ADeviceThatMissedTheKeyRecordCannotReplaceItAndRecoversInstead) {
  const EncryptedValue sealed = SealAsTherapist(ada);
  const std::string password = Await(Crypto().CreateAndStoreRecoveryKey()).password;
  const cloud::Value record = server.Field(UserPath(), "EncryptionKey");

  // From here on this is the second device: it has no keys, and last saw the user before the record was written.
  RestartProcess();
  KeyFiles("u1").Remove();
  // The order builds a stale copy: the record is taken off the server, the device reads the user
  // without it, goes offline, and only then does the record return. The device therefore believes
  // that no keys exist and makes its own.
  server->Merge("UserData/u1", {{"EncryptionKey", cloud::FieldValue::Delete}});
  Await(FirebaseManager::Setup());
  Await(Client().Documents().Document("UserData/u1").Get());
  SetOffline(true);
  server->Merge("UserData/u1", {{"EncryptionKey", record}});
  RestartApp();
  ASSERT_TRUE(KeyFiles("u1").AllExist());

  SetOffline(false);
  RestartApp();
  // Back online, the server's record wins and the device gives up the keys it made. Had it
  // uploaded them, the vault sealed under the first pair would have lost its public record.
  EXPECT_EQ(server.Field(UserPath(), "EncryptionKey"), record);
  EXPECT_FALSE(Crypto().HasKeys());
  EXPECT_THROW(Await(Crypto().CreateAndStoreRecoveryKey()), CryptoManager::KeysNotSetupException);
  ASSERT_TRUE(Await(Crypto().LoadRecoveryKey(password)));
  EXPECT_EQ(Open(sealed), ada);
}

TEST_F(CryptoTest, DamagedKeyFilesCountAsMissingSoThatRecoveryIsOffered) {
  const EncryptedValue sealed = SealAsTherapist(ada);
  const std::string password = Await(Crypto().CreateAndStoreRecoveryKey()).password;
  // One file is damaged per round, and the recovery at the end of a round restores the set for the
  // next one.
  for (const char* file : {"u1_public.key", "u1_default_session.key"}) {
    WriteFileAtomically(dataFolder.Path() / file, "damaged");
    RestartApp();
    EXPECT_FALSE(Crypto().HasKeys()) << file;
    ASSERT_TRUE(Await(Crypto().LoadRecoveryKey(password)));
    EXPECT_EQ(Open(sealed), ada);
  }
}

TEST_F(CryptoTest, AnIndependentReaderOpensAVaultWithTheStoredRecordsAndThePassword) {
  const EncryptedValue sealed = SealAsTherapist({"A", "B"});
  const std::string password = Await(Crypto().CreateAndStoreRecoveryKey()).password;
  const fs::path input = dataFolder.Path() / "records.json", output = dataFolder.Path() / "vault.json";
  WriteFileAtomically(
      input, cloud::ToJson(cloud::Map{
                 {"user", *server->Get(UserPath())}, {"vault", cloud::ToValue(sealed)}, {"password", password}}));

  // The relative script path needs the tests to run from the source root, and the quotes keep
  // paths with spaces whole for the shell. Zero means that the script ended without an error.
  ASSERT_EQ(
      std::system(fmt::format("/usr/bin/python3 tests/app/open_vault.py < '{}' > '{}'", input.string(), output.string())
                      .c_str()),
      0);
  // The comparison is exact, so the script must print the fields in this order with no spaces and
  // no final newline.
  EXPECT_EQ(ReadFile(output), R"({"firstName":"A","lastName":"B"})");
}

}  // namespace
}  // namespace orvessa::app
