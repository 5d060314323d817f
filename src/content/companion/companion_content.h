#pragma once

#include <string_view>

namespace orvessa::content {

/// The companion's scenes, in the order in which it opens them.
inline constexpr std::string_view kCompanionSplashScene = "CompanionSplash";
inline constexpr std::string_view kCompanionMenuScene = "CompanionMenu";

/// Registers the companion's splash, menu, "CompanionApp" and "CompanionAppQR" scenes.
void RegisterCompanionScenes();

}  // namespace orvessa::content
