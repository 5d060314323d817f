/*
 * Checks how lost connectivity reaches the user and what document reads return from the cache, the
 * server or offline. The connection tests switch the fake backend off, let time run and look for a
 * dialog. The document tests change the server behind the cache's back, so each value read tells
 * where it came from.
 */
#include "app/cloud/connection_manager.h"
#include "app/cloud/firestore_cache.h"
#include "app/cloud/firestore_utils.h"
#include "support/app_test.h"
#include "support/fake_dialogs.h"

namespace orvessa::app {
namespace {

using test::FakeDialog;

class ConnectionTest : public test::AppTest {
 protected:
  ConnectionTest() {
    AddManager<test::FakeDialogHost>();
    ConnectionManager::Instance()->requireConnection = true;
  }
  static bool IsBlocked() { return FakeDialog::Newest() != nullptr; }
};

TEST_F(ConnectionTest, ARoleThatMustStayOnlineIsBlockedWhileTheBackendIsAway) {
  SetRoleList("featureFlagAL", {});
  SetOffline(true);
  // An ASSERT, because the next line dereferences the dialog, which is null if none has opened.
  ASSERT_TRUE(RunUntil(IsBlocked, 10.1));
  EXPECT_EQ(FakeDialog::Newest()->request.title, "dialog_no_connection_title");

  Application::SetPaused(true);
  Step();
  // A pause takes the dialog away within one step, and the step after it brings it back with no
  // new wait of ten seconds.
  EXPECT_FALSE(IsBlocked());
  Application::SetPaused(false);
  Step();
  EXPECT_TRUE(IsBlocked());
  ConnectionManager::Instance()->requireConnection = false;
  Step();
  EXPECT_FALSE(IsBlocked());
  ConnectionManager::Instance()->requireConnection = true;
  Step();

  SetOffline(false);
  EXPECT_TRUE(RunUntil([] { return !IsBlocked(); }, 2.1));
}

TEST_F(ConnectionTest, ARoleThatMayPlayOfflineIsLeftAlone) {
  SetRoleList("featureFlagAL", {"AllowOffline"});
  SetOffline(true);
  // More than twice the 10.1 seconds that suffice to block the other role.
  EXPECT_FALSE(RunUntil(IsBlocked, 25));
}

using DocumentHelpersTest = test::AppTest;

TEST_F(DocumentHelpersTest, TheCacheKeepsRecordsForTheirAgeButNeverAbsence) {
  const auto document = FirebaseManager::Firestore().Document("AppData/Study");
  const auto read = [&](float maxAge, bool allowOffline = false, float timeout = 0) {
    const auto study =
        Await(FirestoreCache::GetSnapshotAsyncWithAge<StudyMetadata>(document, maxAge, timeout, allowOffline));
    return study ? study->id : "none";
  };
  EXPECT_EQ(read(60), "none");
  server->Put("AppData/Study", {{"id", "a"}});
  // The earlier miss was not stored: with an age of 60 it would otherwise still answer "none"
  // here.
  EXPECT_EQ(read(60), "a");
  server->Put("AppData/Study", {{"id", "b"}});
  EXPECT_EQ(read(60), "a");
  FirestoreCache::Flush();
  // The flush emptied the cache and the server holds "b", so this "a" comes from a copy that
  // outlives the flush.
  EXPECT_EQ(read(60, true), "a");
  EXPECT_EQ(read(0, false, 5), "b");

  SetOffline(true);
  EXPECT_EQ(*Await(DocumentReferenceExtensions::GetSnapshotWithTimeoutAsync(document, 100)).Find("id"), "b");
}

}  // namespace
}  // namespace orvessa::app
