#pragma once

namespace orvessa::content {

/// Registers "Scenes/GuidelineLab": the hero on a path of guideline zones, under the overlay of the framing judge's
/// values.
void RegisterGuidelineLab();

}  // namespace orvessa::content
