#pragma once

#include <vector>

#include "input/guidelines/experience_guidelines_controller.h"

namespace orvessa::content {

/// The side, in canvas units, of the square in the middle of the camera picture that the outlines are anchored to. It
/// is the screen's short side, so an outline keeps its size against the player in both orientations.
inline constexpr float kOutlineBoxSize = 1080;

/// A pair for every CameraGuidelineType. A picture is painted when it is first drawn, or ahead of that on the pool once
/// its texture is prepared.
std::vector<input::ExperienceGuidelinesController::CameraGuidelineImageType> OutlinePictures();

}  // namespace orvessa::content
