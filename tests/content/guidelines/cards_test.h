#pragma once

#include "content/guidelines/guideline_content.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "support/app_test.h"
#include "support/simulator_test.h"

namespace orvessa::input {

/// The app with its card screen, as after the start of a level, and a simulated patient.
class CardsTest : public test::AppTest, public test::SimulatedEngine {
 protected:
  using Mode = GuidelineAppearanceMode;
  using Size = GuidelineCardSize;

  CardsTest() { cards.HideInstructionsAtOnce(); }

  ExperienceGuidelinesController& cards =
      Instantiate(content::BuildGuidelineScreen).Get<ExperienceGuidelinesController>();
};

}  // namespace orvessa::input
