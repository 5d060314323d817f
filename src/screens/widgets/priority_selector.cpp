/*
 * Steps a priority up, down or round at button clicks, and shows it by label, colour and arrows.
 * Clicks pass through Step and OnPrioritySelected, which notifies the listeners after SetPriority
 * has updated the display. OnCreate calls SetPriority directly, so showing the initial value
 * notifies nobody.
 */
#include "screens/widgets/priority_selector.h"

#include <array>

#include "catalog/localization/localization_manager.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {

void PrioritySelector::OnCreate() {
  Keep(nextBtn->onClick.Add([this] { Step(1, false); }));
  Keep(prevBtn->onClick.Add([this] { Step(-1, false); }));
  Keep(cycleBtn->onClick.Add([this] { Step(1, true); }));
  SetPriority(priority);
}

void PrioritySelector::Step(int steps, bool wraps) {
  int next = static_cast<int>(priority) + steps;
  // From High, 3 + 1 gives 4: wrapping turns that into 0, which is Off, while without wrapping the
  // range check below drops the step.
  if (wraps) next %= PrioritiesCount;
  if (next >= 0 && next < PrioritiesCount) OnPrioritySelected(static_cast<Priority>(next));
}

void PrioritySelector::OnPrioritySelected(Priority newPriority) {
  SetPriority(newPriority);
  OnPriorityChanged.Notify(priority);
}

void PrioritySelector::SetPriority(Priority newPriority) {
  priority = newPriority;
  prevBtn->SetInteractable(priority != Priority::Off);
  prevImg->Object().SetActive(priority != Priority::Off);
  nextBtn->SetInteractable(priority != Priority::High);
  nextImg->Object().SetActive(priority != Priority::High);

  // The enum's value is the index into both arrays, so their order must match that of Priority.
  const auto step = static_cast<size_t>(priority);
  catalog::LocalizationManager::LocalizeTMP(label, std::array{offLabel, lowLabel, midLabel, highLabel}.at(step));
  const Color color = std::array{offColor, lowColor, midColor, highColor}.at(step);
  for (Graphic* graphic : std::array<Graphic*, 3>{&*label, &*prevImg, &*nextImg}) {
    // Ends the tween of an earlier change, so that quick clicks do not leave two of them setting
    // one colour.
    KillTweens(*graphic);
    TweenColor(*graphic, color, 0.4f);
  }
}

}  // namespace orvessa::screens
