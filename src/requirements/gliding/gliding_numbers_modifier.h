#pragma once

#include <vector>

#include "requirements/requirement.h"
#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa::requirements {

enum class GlidingNumbersOption { OneToTen, OneToFive, SixToTen, SixAndNine };

/// Narrows the level's number islands to the range that the therapist chose. A range that is not listed leaves all.
class GlidingNumbersModifier : public MissionModifier {
 public:
  using Shape = world::GlidingGameCollectableTarget::Shape;

  struct OptionToNumbers {
    GlidingNumbersOption option = GlidingNumbersOption::OneToTen;
    std::vector<Shape> shape;
  };

  /// By default, each option stands for the numbers that it names.
  std::vector<OptionToNumbers> options{
      {GlidingNumbersOption::OneToTen, Numbers(1, 10)},
      {GlidingNumbersOption::OneToFive, Numbers(1, 5)},
      {GlidingNumbersOption::SixToTen, Numbers(6, 10)},
      {GlidingNumbersOption::SixAndNine, {Shape::Six, Shape::Nine}},
  };

  /// The shapes of the numbers from `first` to `last`, within 0..10.
  static std::vector<Shape> Numbers(int first, int last);

  void OnStart() override;
};

}  // namespace orvessa::requirements
