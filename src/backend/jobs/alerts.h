#pragma once

#include <string_view>

#include "platform/cloud/value.h"

namespace orvessa::backend {

class Workspace;

/// Brings the player's "Alerts" in line with their insights: an achievement for each streak of 3, 7, 14 and 30 days,
/// which stays; a warning for each level and metric that needs work, and an insight for each that improved without
/// needing work, which go again once that no longer holds. Their texts are keys of the skills database's reports and
/// actions.
void UpdateAlerts(Workspace& workspace, std::string_view player, const cloud::Map& insights);

}  // namespace orvessa::backend
