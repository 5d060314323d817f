#pragma once

#include "backend/workspace.h"

namespace orvessa::backend {

/// Counts a newly stored level result into "Progress/BasicProgress" of the user or patient it lies under. Later changes
/// to the result count nothing, and neither does a guest's play.
void AddResultToProgress(Workspace& workspace, const DocumentChange& change);
/// What that reads.
void ProgressReads(const DocumentChange& change, std::vector<std::string>& paths);

}  // namespace orvessa::backend
