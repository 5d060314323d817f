// The app on a real backend file, in a child process that is killed while files wait in the upload folder.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/uploads/file_upload_manager.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;

/// Kills the process at its Nth chance. There is one before each request, and one before each answer is handed back.
class DeadlyTransport : public cloud::Transport {
 public:
  explicit DeadlyTransport(std::function<std::shared_ptr<backend::Backend>()> open) : inner_(std::move(open)) {}

  void SetOffline(bool offline) { inner_.SetOffline(offline); }
  void KillAt(int chance) { chancesLeft_ = chance; }
  void Chance() {
    if (chancesLeft_ && (*chancesLeft_)-- == 0) raise(SIGKILL);
  }
  std::string Send(const std::string& request) override {
    Chance();
    std::string answer = inner_.Send(request);
    Chance();
    return answer;
  }

 private:
  backend::EmbeddedTransport inner_;
  std::optional<int> chancesLeft_;
};

class UploadKillTest : public test::AppTest {
 protected:
  static constexpr int kFiles = 2;

  UploadKillTest() : AppTest(Start::Later) {}

  std::unique_ptr<backend::Backend> OpenBackend() const {
    return backend::Backend::Open(dataFolder.Path() / "backend.db", {.newAccountId = [] { return "u1"; }});
  }
  std::shared_ptr<DeadlyTransport> StartOnDisk() {
    const auto transport = std::make_shared<DeadlyTransport>([this] { return OpenBackend(); });
    cloud::Client::InstallDefault({dataFolder.Path(), transport});
    StartApp();
    return transport;
  }
  static std::string Content(const std::string& name) { return name + std::string(6000, 'r'); }

  /// The child's life. It also may die between any two frames, once the first has taken the files.
  void HandOverAndDie(const std::vector<std::string>& names, bool offline, int chance) {
    const auto transport = StartOnDisk();
    transport->SetOffline(offline);
    for (const std::string& name : names) {
      WriteFileAtomically(dataFolder.Path() / name, Content(name));
      FileUploadManager::AddForUpload(UploadLocation::DataRecord, dataFolder.Path() / name);
    }
    Step();
    transport->KillAt(chance);
    for (int frame = 0; frame <= kFiles; ++frame, Step()) transport->Chance();
  }
};

TEST_F(UploadKillTest, EveryWaitingFileArrivesWholeAfterAKillAtAnyPoint) {
  std::vector<std::string> expected;
  for (const bool offline : {false, true}) {
    int chance = 0, killsWithFilesWaiting = 0;
    for (bool wasKilled = true; wasKilled && !HasFailure(); ++chance) {
      SCOPED_TRACE(fmt::format("offline {}, killed at chance {}", offline, chance));
      std::vector<std::string> names;
      for (int file = 0; file < kFiles; ++file) {
        names.push_back(fmt::format("{}.bin", expected.size()));
        expected.push_back("user_data/u1/data_records/" + names.back());
      }

      // No thread and no open database may cross the fork.
      RestartProcess();
      const pid_t child = fork();
      if (child == 0) _exit(Guarded("The child failed", [&] { HandOverAndDie(names, offline, chance); }) ? 0 : 1);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      ASSERT_TRUE(wasKilled || status == 0);
      const fs::path folder = dataFolder.Path() / "upload/u1/data_records";
      killsWithFilesWaiting += wasKilled && !fs::is_empty(folder);

      StartOnDisk();
      EXPECT_TRUE(fs::is_empty(folder));
      const auto backend = OpenBackend();
      EXPECT_THAT(backend->ListFiles(), testing::UnorderedElementsAreArray(expected));
      for (const std::string& name : names) {
        EXPECT_TRUE(backend->GetFile("user_data/u1/data_records/" + name) == Content(name)) << name;
      }
      EXPECT_THAT(backend->CheckIntegrity(), testing::IsEmpty());
    }
    EXPECT_GE(killsWithFilesWaiting, 2 * kFiles);
  }
}

}  // namespace
}  // namespace orvessa::app
