#pragma once

namespace orvessa::content {

inline constexpr char kRaceFrameScene[] = "Scenes/RaceFrame";

/// The race's game frame: a scene of its own that runs the race's tracks without the app's screens.
void RegisterRaceFrame();

}  // namespace orvessa::content
