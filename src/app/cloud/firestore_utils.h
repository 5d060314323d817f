#pragma once

#include <string>

#include "platform/cloud/documents.h"

namespace orvessa::app {

namespace FirestoreUtils {

/// A new automatic document id. Nothing is written.
std::string GenerateFirestoreDocId();

/// Lets a write run on by itself; its failure is a warning under `what`, not an error.
Task<> WarnOnFailure(Task<> write, std::string what);

}  // namespace FirestoreUtils

namespace DocumentReferenceExtensions {

/// Reads the document, and answers from the offline cache when that fails or takes longer than the time-out.
Task<cloud::DocumentSnapshot> GetSnapshotWithTimeoutAsync(cloud::DocumentReference document, int timeoutMilliseconds);

}  // namespace DocumentReferenceExtensions
}  // namespace orvessa::app
