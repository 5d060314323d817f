/*
 * Makes document ids, and wraps Firestore calls so that a failed write is only logged and a slow
 * or failed read falls back to the offline cache.
 */
#include "app/cloud/firestore_utils.h"

#include "app/cloud/firebase_manager.h"

namespace orvessa::app {

std::string FirestoreUtils::GenerateFirestoreDocId() {
  return FirebaseManager::Firestore().Collection("dummy").Document().Id();
}

Task<> FirestoreUtils::WarnOnFailure(Task<> write, std::string what) {
  co_await WhenSettled(write);
  if (write.IsFaulted()) Log::Warn("{}: {}", what, ErrorMessage(write.Error()));
}

Task<cloud::DocumentSnapshot> DocumentReferenceExtensions::GetSnapshotWithTimeoutAsync(
    cloud::DocumentReference document, int timeoutMilliseconds) {
  const Task<cloud::DocumentSnapshot> read = document.Get();
  // WhenAny only waits, so the outcome is taken from `read` itself. 1500 ms becomes 1.5 s; an
  // unfinished read and a failed one both go on to the cache.
  co_await WhenAny(read, Delay(timeoutMilliseconds / 1000.0));
  if (read.Succeeded()) co_return read.Result();
  if (read.IsFaulted()) Log::Error("GetSnapshotAsync timeout with error: {}", ErrorMessage(read.Error()));
  co_return co_await document.Get(cloud::Source::Cache);
}

}  // namespace orvessa::app
