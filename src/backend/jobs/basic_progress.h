#pragma once

#include "backend/workspace.h"

namespace orvessa::backend {

/// Counts a newly stored level result into "Progress/BasicProgress" of the user or patient it lies under. Later changes
/// to the result count nothing, and neither does a guest's play.
void AddResultToProgress(Workspace& workspace, const DocumentChange& change);
/// What that reads.
void ProgressReads(const DocumentChange& change, std::vector<std::string>& paths);
/// Forgets what that keeps in memory of the documents that it wrote, as a restart does. That is only ever taken where
/// the stored text is still what it was made from, so this changes no outcome.
void ForgetRecentProgress();

}  // namespace orvessa::backend
