/*
 * Drops the looks outside the chosen range from the puzzle's `optionalTargets`; the puzzle fills
 * that list on creation and draws from it when it starts, so this has an effect only between the
 * two.
 */
#include "requirements/gliding/gliding_numbers_modifier.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/scene/scene.h"
#include "requirements/gliding/collect_items_in_sequence.h"

namespace orvessa::requirements {

// Counts up from `Shape::Zero`, so the number shapes must follow one another in the enum; 6 and 10
// give Six to Ten.
std::vector<GlidingNumbersModifier::Shape> GlidingNumbersModifier::Numbers(int first, int last) {
  std::vector<Shape> shapes;
  for (int number = first; number <= last; ++number)
    shapes.push_back(static_cast<Shape>(static_cast<int>(Shape::Zero) + number));
  return shapes;
}

void GlidingNumbersModifier::OnStart() {
  const auto chosen =
      static_cast<GlidingNumbersOption>(catalog::ExperienceConfigurationController::GetGlidingNumberOption());
  const auto range = std::ranges::find(options, chosen, &OptionToNumbers::option);
  const auto puzzle = Scene::Find<CollectItemsInSequence>();
  if (!puzzle || range == options.end()) return;
  std::erase_if(puzzle->optionalTargets,
                [&](const auto& look) { return std::ranges::count(range->shape, look.shape) == 0; });
}

}  // namespace orvessa::requirements
