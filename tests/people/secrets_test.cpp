// A therapist's whole day on a real data folder and backend file, then a search of every byte that it left behind.

#include "platform/cloud/crash_reporter.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

namespace fs = std::filesystem;

class SecretsTest : public test::PeopleTest {
 protected:
  SecretsTest() : PeopleTest(Start::Later) {}

  /// The files that hold the secret as it is, in hexadecimal, or at any offset inside a Base64 text.
  std::vector<std::string> FilesHolding(std::string_view secret) const {
    std::vector<std::string> forms{std::string(secret), EncodeHex(AsBytes(secret))};
    for (size_t skip = 0; skip < 3; ++skip) {
      forms.push_back(EncodeBase64(AsBytes(secret.substr(skip, (secret.size() - skip) / 3 * 3))));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder.Path())) {
      if (!entry.is_regular_file()) continue;
      const std::string content = ReadFile(entry.path()).value();
      if (std::ranges::any_of(forms, [&](const std::string& form) { return Contains(content, form); })) {
        names.push_back(entry.path().filename());
      }
    }
    return names;
  }
};

TEST_F(SecretsTest, NoPasswordKeyOrNameLiesInTheDataFolderTheBackendFileOrTheLog) {
  std::string logText;
  Subscription logging = Log::AddSink([&](LogLevel, std::string_view line) { logText += line; });
  const auto open = [file = dataFolder.Path() / "backend.db"] {
    return backend::Backend::Open(file, {.passwordCost = 4});
  };
  const auto transport = std::make_shared<backend::EmbeddedTransport>(open);
  cloud::Client::InstallDefault({dataFolder.Path(), transport});
  StartApp();

  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Correct7horse"));
  for (const char* password : {"Mistyped7horse", "Correct7horse"}) {
    Await(Users().SignInWithEmailAndPassword("ann@example.org", password, nullptr));
  }
  EXPECT_EQ(log.TakeErrors("SignInWithEmailAndPassword: task failed"), 1);
  open()->Merge(UserPath(), {{"userType", "Physician"}, {"accessRole", "Therapist"}});
  Settle();
  AddPatient({.firstName = "Adalinda", .lastName = "Lovelettre"});
  const auto backup = Await(app::CryptoManager::Instance()->CreateAndStoreRecoveryKey());
  app::CryptoManager::RemoveStoredKeyFiles();
  ASSERT_TRUE(Await(app::CryptoManager::Instance()->LoadRecoveryKey(backup.password)));
  Settle();
  cloud::CrashReporter::LogException(std::runtime_error("boom"));

  app::KeyFiles keys(app::FirebaseManager::UserId());
  // The public modulus comes first; these bytes are of the private exponent, and fit in one line of a PEM text.
  const std::string privateKey(AsText(keys.RetrievePrivateKeyBytes()));
  const std::string sessionKey(AsText(*keys.RetrieveDefaultSessionKey()));
  const std::vector<std::string> secrets{"Adalinda",
                                         "Lovelettre",
                                         "Correct7horse",
                                         "Mistyped7horse",
                                         backup.password,
                                         sessionKey,
                                         privateKey.substr(300, 24),
                                         "PRIVATE KEY"};
  const auto expectNone = [&] {
    for (size_t i = 0; i < secrets.size(); ++i) EXPECT_THAT(FilesHolding(secrets[i]), testing::IsEmpty()) << i;
  };

  // While the app runs, the databases' journals are there too.
  expectNone();
  RestartProcess();
  logging.Cancel();
  WriteFileAtomically(dataFolder.Path() / "app.log", logText);
  expectNone();

  // The search does see the log, and into the Base64 texts of the backend's documents.
  EXPECT_THAT(FilesHolding("Saving User"), testing::Contains("app.log"));
  EXPECT_THAT(FilesHolding(AsText(backup.record.EncryptedKeyBytes()).substr(301, 24)),
              testing::Contains(testing::StartsWith("backend.db")));
}

}  // namespace
}  // namespace orvessa::people
