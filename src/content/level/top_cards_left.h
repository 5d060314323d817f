#pragma once

#include "input/guidelines/experience_guidelines_controller.h"
#include "platform/scene/component.h"

namespace orvessa::content {

/// For a level whose own content takes the right of the screen in either direction of writing: while it is enabled,
/// the small top cards rest at the screen's left, off that content.
class TopCardsOnTheLeft final : public Component {
 private:
  void OnEnable() override { KeepLeft(true); }
  void OnDisable() override { KeepLeft(false); }
  static void KeepLeft(bool on) {
    if (!input::ExperienceGuidelinesController::HasInstance()) return;
    using Side = input::ExperienceGuidelinesController::TopCardsSide;
    input::ExperienceGuidelinesController::GetInstance()->topCardsSide = on ? Side::Left : Side::AsWritten;
  }
};

}  // namespace orvessa::content
