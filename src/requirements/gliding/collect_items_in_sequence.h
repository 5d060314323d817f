#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/templates.h"
#include "requirements/requirement.h"
#include "util/countdown_controller.h"
#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa {
class TimelineDirector;
}
namespace orvessa::level {
class ShapeSequenceCardView;
}

namespace orvessa::requirements {

/// The gliding game's memory puzzle: spawns marked islands, shows their sequence on the HUD's card, and unlocks them
/// in turn. The islands themselves judge each landing. Publishes their worth as the level's maximum score.
class CollectItemsInSequence : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Gliding;

  using Target = world::GlidingGameCollectableTarget;

  enum class Mode { Sequence, AnyOrder };
  enum class SequenceOrder { Numeric, Random };
  enum class EventTypeAfterCollection { None, Shape };
  enum class ShakeOverride { Default, Force, Deny };
  enum class ShapeType { Shape, Numbers };
  struct ShapeTypeOptions {
    ShapeType type = ShapeType::Shape;
    std::vector<Target::Shape> types;
    std::vector<Target::Shape> extraTypes;  ///< Added when the others give too few different islands.
  };

  PlayerRef playerCharacterController;
  Mode mode = Mode::Sequence;
  EventTypeAfterCollection collectionEvent = EventTypeAfterCollection::None;  ///< After each island but the last.
  std::string itemIdPrefix = "Shape";  ///< An island's object id is this and its number, from 0.
  int maxAmount = 3;
  int targetsNeeded = -1;            ///< Below 1: all.
  bool random = false;               ///< Shuffles the spawn points, and the islands of a random order once more.
  bool hideCard = false;             ///< The card leaves after 20 s.
  bool hideNonCollected = false;     ///< After that, it shows only what has been collected.
  bool highlightCollected = false;   ///< Dims the rest.
  bool updateFromPlayerPref = true;  ///< The therapist's switch sets `hideCard` and `hideNonCollected`.
  int distractionsAmount = 0;
  bool disableCard = false;
  ShakeOverride shakeOverride = ShakeOverride::Default;
  bool forceDistractions = false;  ///< Whatever the therapist chose.
  Template prefab;                 ///< Has a `Target`, locked.
  std::vector<Target::Color> colorsOptions;
  std::vector<Ref<SceneObject>> spawnLocations;   ///< One island each.
  bool singleShape = false, singleColor = false;  ///< One is drawn for the whole level.
  std::vector<ShapeTypeOptions> shapeTypeOptionsList;
  ShapeType selectedShapeType = ShapeType::Shape;
  Ref<TimelineDirector> Director;  ///< Optional: a tour of five islands, of which the first ones are skipped.

  /// What the islands are drawn from; made on creation.
  std::vector<Target::TargetInfo> optionalTargets;
  std::vector<Ref<Target>> items, distractions;
  int currentIndex = 0;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;

  /// Empty after the last.
  Ref<Target> CurrentItem() const { return currentIndex < std::ssize(items) ? items[currentIndex] : nullptr; }
  /// Never more than there are islands, once those exist.
  int GetTargetsNeeded() const;
  /// Shapes have no order of their own; for numbers the therapist chooses.
  SequenceOrder GetSequenceOrder() const;

 private:
  void OnCreate() override;

  void InitOptions();
  int DistractionCount() const;
  void CreateItemSequence();
  void CreateDistractions();
  bool HasFreeLocation() const { return items.size() + distractions.size() < spawnLocations.size(); }
  Target& Spawn(Target::TargetInfo look, bool inSequence);
  void UnlockCurrentIndex();

  void CollectInAnyOrder();
  void CollectInSequence();
  void AnnounceCollection(Ref<Target> item, bool moreRemain) const;

  /// Answers whether the therapist's switch has changed anything.
  bool FollowCardPreference();
  void UpdateUI(float time, bool showAll, bool highlight) const;
  void RedrawCard() const;

  SequenceOrder order_ = SequenceOrder::Numeric;
  std::vector<Ref<Target>> collectedItems_;
  std::optional<util::CountdownController> timer_;  ///< Of the card's first showing.
  Ref<level::ShapeSequenceCardView> card_;
};

}  // namespace orvessa::requirements
