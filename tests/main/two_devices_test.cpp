// App processes on one hosted backend on PostgreSQL: a family's two devices, and a therapist's and a patient's.

#include <atomic>
#include <thread>

#include "backend/accounts/mailer.h"
#include "platform/cloud/value.h"
#include "platform/core/files.h"
#include "support/server_process.h"

namespace orvessa::main {
namespace {

namespace fs = std::filesystem;

class TwoDevicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(cluster_.Problem(), "");
    ASSERT_TRUE(test::RunCommand(fmt::format("'{}' make-certificate '{}'", ORVESSA_SERVER, folder_.Path().string())));
    server_ = std::make_unique<test::ServerProcess>(std::vector<std::string>{
        "--store", cluster_.NewDatabase(), "--outbox", Outbox().string(), "--certificate", File("server.crt"), "--key",
        File("server.key"), "--operator-key", File("operator.key")});
  }
  void TearDown() override {
    if (follower_.joinable()) follower_.join();
    EXPECT_TRUE(server_->IsRunning());
  }

  fs::path Outbox() const { return folder_.Path() / "outbox"; }
  std::string File(std::string_view name) const { return (folder_.Path() / name).string(); }

  /// Runs a command of the operator's tool on the server, over HTTPS, and gives its output.
  std::optional<std::string> Admin(const std::string& command) const {
    return test::RunCommand(fmt::format("'{}' --backend https://127.0.0.1:{} --trust '{}' --operator-key '{}' {}",
                                        ORVESSA_ADMIN, server_->Port(), File("server.crt"), File("operator.key"),
                                        command));
  }

  std::string DriveCommand(std::string_view device, const std::string& script) const {
    return fmt::format("'{}' --data-dir '{}' --backend https://127.0.0.1:{} --trust '{}' '{}'", ORVESSA_DRIVE,
                       File(device), server_->Port(), File("server.crt"), script);
  }
  /// Plays a script on the device's data folder; gives its exit status.
  int Drive(std::string_view device, const std::string& script) const {
    return std::system(DriveCommand(device, script).c_str());
  }
  /// The same, giving what it printed, such as the texts on screen; none when it failed.
  std::optional<std::string> DriveAndRead(std::string_view device, const std::string& script) const {
    return test::RunCommand(DriveCommand(device, script));
  }

  /// Opens the link of the first mail to this address once it comes, as its reader would, then runs the operator's
  /// command, if any.
  void FollowMailTo(std::string address, std::string thenCommand = {}) {
    follower_ = std::thread([this, address, thenCommand] {
      for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
           std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        const auto mails = backend::Outbox(Outbox()).Read();
        if (std::ranges::none_of(mails, [&](const auto& mail) { return mail.to == address && !mail.link.empty(); })) {
          continue;
        }
        EXPECT_TRUE(Admin("follow " + address));
        if (!thenCommand.empty()) EXPECT_TRUE(Admin(thenCommand));
        return;
      }
      ADD_FAILURE() << "No mail with a link came to " << address;
    });
  }

  test::TestCluster cluster_{"two-devices"};
  TemporaryFolder folder_;
  std::unique_ptr<test::ServerProcess> server_;
  std::thread follower_;
};

TEST_F(TwoDevicesTest, WhatOneDeviceStoresThroughTheServerTheOtherFindsUnderTheSameAccount) {
  FollowMailTo("noa@example.com");
  EXPECT_EQ(Drive("first", "tests/data/two-devices/first.drive"), 0);
  follower_.join();
  EXPECT_EQ(Drive("second", "tests/data/two-devices/second.drive"), 0);
}

TEST_F(TwoDevicesTest, ATherapistsPatientJoinsByTheReferralCodeOnTheirOwnDeviceAndTheTherapistSeesTheirPlay) {
  FollowMailTo("dana@example.com", "set-user dana@example.com --role Therapist --type Physician");
  const auto shown = DriveAndRead("therapist", "tests/data/two-devices/therapist.drive");
  ASSERT_TRUE(shown);
  follower_.join();

  // The patient's code, which the therapist's screen showed, as the patient is told it.
  const auto dump = Admin("dump UserData");
  ASSERT_TRUE(dump);
  std::string code;
  const cloud::Value documents = cloud::ParseJson(*dump);
  for (const auto& [path, fields] : documents.AsMap()) {
    if (path.find("/PatientData/") != std::string::npos) code = fields.AsMap().at("referralCode").AsString();
  }
  ASSERT_FALSE(code.empty()) << *dump;
  EXPECT_THAT(*shown, testing::HasSubstr(code));
  const fs::path typed = folder_.Path() / "patient.drive";
  WriteFileAtomically(typed, fmt::format("include tests/data/two-devices/patient.drive\ntype \"{}\"\n"
                                         "include tests/data/two-devices/patient-joins.drive\n",
                                         code));
  ASSERT_EQ(Drive("patient", typed.string()), 0);
  EXPECT_EQ(Drive("therapist", "tests/data/two-devices/therapist-again.drive"), 0);
  // Joined but not played yet: the therapist finds nothing of the patient's to show.
  EXPECT_NE(Drive("therapist", "tests/data/two-devices/therapist-sees-play.drive"), 0);

  ASSERT_EQ(Drive("patient", "tests/data/two-devices/patient-plays.drive"), 0);
  EXPECT_EQ(Drive("therapist", "tests/data/two-devices/therapist-sees-play.drive"), 0);
}

}  // namespace
}  // namespace orvessa::main
