#pragma once

#include <functional>

#include "platform/scene/scene_object.h"

/// Slides a screen in from the left and out to the left, or from and to the right in a right-to-left language.
namespace orvessa::app::ScreenTransitionAnimator {

inline constexpr float DurationScreenTransition = 0.8f;  ///< Seconds.
inline constexpr float AdditionalPageWidth = 50;         ///< Layout units beyond the edge.

void StartOpeningScreenTransitionAnimation(SceneObject& screen, std::function<void()> onOpeningFinishedCallback,
                                           bool isRtl);
/// Leaves the screen alive, out of sight.
void StartClosingScreenTransitionAnimation(SceneObject& screen, std::function<void()> onClosingFinishedCallback,
                                           bool isRtl);

}  // namespace orvessa::app::ScreenTransitionAnimator
