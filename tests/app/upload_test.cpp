/*
 * Sends files by way of the upload folder to the server's storage, while connection and account
 * change around them. Write creates a file, HandOver queues it, and Waiting shows what is still on
 * the device. The moving happens as frames run, so the tests let some pass before they look.
 * Waiting files are kept in folders per user, which ties them to an account.
 */
#include <thread>

#include "app/uploads/file_upload_manager.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class UploadTest : public test::AppTest {
 protected:
  fs::path Write(const std::string& name) const {
    WriteFileAtomically(dataFolder.Path() / name, "content of " + name);
    return dataFolder.Path() / name;
  }
  static void HandOver(const fs::path& path) { FileUploadManager::AddForUpload(UploadLocation::DataRecord, path); }
  // Gives bare file names from all depths, so the user a file belongs to does not show. The
  // iterator throws if the upload folder does not exist.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder.Path() / "upload")) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    return names;
  }
};

TEST_F(UploadTest, FilesAndFoldersFromAnyThreadReachTheUsersStorageAndLeaveTheDevice) {
  std::thread(HandOver, Write("r1.bin")).join();
  // A folder handed over keeps its name in storage, giving set/a.bin.
  HandOver(Write("set/a.bin").parent_path());
  HandOver(dataFolder.Path() / "missing.bin");
  // Directly under the upload folder it belongs to no user, so it stays put.
  Write("upload/stray.bin");
  Settle();
  // Found without a hand-over, because it lies in the user's own folder, and even after an earlier
  // round has finished.
  Write("upload/u1/data_records/dropped.bin");
  Settle();

  EXPECT_THAT(server->ListFiles(),
              UnorderedElementsAre("user_data/u1/data_records/r1.bin", "user_data/u1/data_records/set/a.bin",
                                   "user_data/u1/data_records/dropped.bin"));
  EXPECT_EQ(server->GetFile("user_data/u1/data_records/r1.bin"), "content of r1.bin");
  EXPECT_THAT(Waiting(), ElementsAre("stray.bin"));
  EXPECT_TRUE(fs::is_empty(FileUploadManager::UploadPath(UploadLocation::DataRecord)));
}

TEST_F(UploadTest, OfflineTheTenNewestWaitThroughARestart) {
  SetOffline(true);
  for (int age = 0; age < 12; ++age) {
    const fs::path file = Write(fmt::format("{}.bin", age));
    // Makes each file an hour older than the one before, so of the twelve, 10.bin and 11.bin are
    // the oldest and are dropped.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(age));
    HandOver(file);
  }
  RunFor(2);
  EXPECT_EQ(Waiting().size(), 10u);

  SetOffline(false);
  RestartApp();
  EXPECT_THAT(Waiting(), IsEmpty());
  EXPECT_EQ(server->ListFiles().size(), 10u);
  EXPECT_FALSE(server->GetFile("user_data/u1/data_records/10.bin"));
}

TEST_F(UploadTest, AWaitingFileGoesOutOnlyForTheAccountThatMadeIt) {
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Secret-123"));
  SetOffline(true);
  HandOver(Write("anns.bin"));
  Settle();
  Await(Users().Logout());
  // Handed over after the logout but before another user exists, so it still counts as u1's.
  HandOver(Write("late.bin"));
  Step();

  SetOffline(false);
  StartApp();
  // The new start brought another user, for whom u1's files must stay where they are.
  EXPECT_THAT(server->ListFiles(), IsEmpty());
  Await(Users().SignInWithEmailAndPassword("ann@example.org", "Secret-123", nullptr));
  Settle();
  EXPECT_THAT(server->ListFiles(),
              UnorderedElementsAre("user_data/u1/data_records/anns.bin", "user_data/u1/data_records/late.bin"));
}

}  // namespace
}  // namespace orvessa::app
