#pragma once

namespace orvessa::input {

/// Whether a companion drives the app over the development link (`app::DevelopmentLinkStatus`, found in the scene).
bool CompanionConnected();

/// In a development editor with no companion there is no picture to judge, so the checks of the player's view pass.
bool RunsWithoutCamera();

}  // namespace orvessa::input
