#pragma once

#include <vector>

#include "input/guidelines/experience_guidelines_controller.h"

namespace orvessa::content {

/// The layer of the cards' models, which only their own camera draws.
inline constexpr int kGuidelineModelLayer = 30;

/// A card for every GuidelineType but None. Its model fits a square of 2.2 m that stands on the origin, seen from -z.
std::vector<input::ExperienceGuidelinesController::InstructionData> GuidelineCards();

}  // namespace orvessa::content
