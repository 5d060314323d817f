#pragma once

#include <string>

#include "platform/cloud/documents.h"
#include "platform/core/log.h"

namespace orvessa::app {

namespace FirestoreUtils {

/// A new automatic document id. Nothing is written.
std::string GenerateFirestoreDocId();

/// Lets a write run on by itself; its failure is a warning under `what`, not an error.
Task<> WarnOnFailure(Task<> write, std::string what);

/// Ends as the call does, after logging its failure as an error under `what`.
template <class T>
Task<T> LogFailure(Task<T> call, std::string what) {
  co_await WhenSettled(call);
  if (call.IsFaulted()) Log::Exception(what, call.Error());
  co_return call.Result();
}

}  // namespace FirestoreUtils

namespace DocumentReferenceExtensions {

/// Reads the document, and answers from the offline cache when that fails or takes longer than the time-out.
Task<cloud::DocumentSnapshot> GetSnapshotWithTimeoutAsync(cloud::DocumentReference document, int timeoutMilliseconds);

}  // namespace DocumentReferenceExtensions
}  // namespace orvessa::app
