// Two app processes on one hosted backend on PostgreSQL, as a family's two devices.

#include <atomic>
#include <thread>

#include "backend/accounts/mailer.h"
#include "platform/core/files.h"
#include "support/server_process.h"

namespace orvessa::main {
namespace {

namespace fs = std::filesystem;

TEST(TwoDevicesTest, WhatOneDeviceStoresThroughTheServerTheOtherFindsUnderTheSameAccount) {
  test::TestCluster cluster("two-devices");
  ASSERT_EQ(cluster.Problem(), "");
  const TemporaryFolder folder;
  const std::string store = cluster.NewDatabase();
  const fs::path outbox = folder.Path() / "outbox";
  ASSERT_TRUE(test::RunCommand(fmt::format("'{}' make-certificate '{}'", ORVESSA_SERVER, folder.Path().string())));
  test::ServerProcess server({"--store", store, "--outbox", outbox.string(), "--certificate",
                              (folder.Path() / "server.crt").string(), "--key",
                              (folder.Path() / "server.key").string()});

  // The family opens the link of the mail that the server sent, as the operator's tool beside the server can.
  std::atomic<bool> done = false;
  std::thread reader([&] {
    while (!done) {
      const auto mails = backend::Outbox(outbox).Read();
      if (std::ranges::any_of(mails, [](const backend::Mail& mail) { return !mail.link.empty(); })) {
        EXPECT_TRUE(test::RunCommand(
            fmt::format("'{}' --backend '{}' --outbox '{}' follow", ORVESSA_ADMIN, store, outbox.string())));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const auto drive = [&](std::string_view device, std::string_view script) {
    return std::system(fmt::format("'{}' --data-dir '{}' --backend https://127.0.0.1:{} --trust '{}' "
                                   "tests/data/two-devices/{}.drive",
                                   ORVESSA_DRIVE, (folder.Path() / device).string(), server.Port(),
                                   (folder.Path() / "server.crt").string(), script)
                           .c_str());
  };
  EXPECT_EQ(drive("first", "first"), 0);
  done = true;
  reader.join();
  EXPECT_EQ(drive("second", "second"), 0);
  EXPECT_TRUE(server.IsRunning());
}

}  // namespace
}  // namespace orvessa::main
