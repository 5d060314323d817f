#pragma once

#include <string>
#include <vector>

#include "screens/onboarding/onboarding.h"

/// Places the steps of the therapist's tour on the screens.
namespace orvessa::content {

struct TourStep {
  screens::UseCase id;
  std::string key;                            ///< The instruction.
  Ref<RectTransform> point;                   ///< None: the bubble stands in the middle.
  std::vector<Ref<RectTransform>> highlight;  ///< By default what it points at.
  Ref<Selectable> action;                     ///< Using it completes the step; otherwise a tap does, unless `managed`.
  screens::TourTouches touches = screens::TourTouches::HighlightedArea;
  bool managed = false;
  std::vector<screens::UseCase> after;  ///< Steps that must be done first.
};

/// The sequence of the steps of a screen, on the object that shows while the screen does.
screens::OnBoardingSequence& AddTourSequence(SceneObject& screen);
/// The step waits, shown, until what it points at is.
void AddTourStep(screens::OnBoardingSequence& sequence, TourStep step);

/// The tour's bubble, dimming and skip button, on a canvas above the screens.
void BuildTour(SceneObject& root);
/// The settings' card that starts the tour again, shown to therapists.
void BuildTourCard(SceneObject& root);

}  // namespace orvessa::content
