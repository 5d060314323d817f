#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Of the cards' canvas. It lets every touch through; what must stay in sight during a card goes above it.
inline constexpr int kGuidelineSortingOrder = 50;
/// Of the picture that the in-level settings show in the bottom right corner.
inline constexpr Vector2 kCameraPreviewSize{320, 320};

/// The instruction-card controller with its panel, all cards and all outlines.
void BuildGuidelineScreen(SceneObject& root);
/// The development overlay of live values.
void BuildDebugMetricsScreen(SceneObject& root);

/// Registers both under their addresses.
void RegisterGuidelineContent();

}  // namespace orvessa::content
