#pragma once

#include <string>

#include "requirements/requirement.h"

namespace orvessa::player {
class CollectablesController;
}
namespace orvessa::world {
class CollectableItem;
}

namespace orvessa::requirements {

/// Waits for the item with an id, which may appear during play. The item must outlive its collection.
class CollectDroppedItemWithId : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Collectables;

  std::string objectId;

  void OnUpdate() override { LookForItem(nullptr); }
  bool IsMet() override;

 protected:
  /// Below `within`, or without it in the whole scene.
  void LookForItem(const SceneObject* within);

 private:
  Ref<world::CollectableItem> collectableItem_;
};

/// The same, among a container's descendants.
class CollectItemWithId : public CollectDroppedItemWithId {
 public:
  Ref<SceneObject> container;

  void OnUpdate() override { LookForItem(&*container); }
};

/// Met once the player has collected so many items of a class.
class CollectItemsRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Collectables;

  /// `GoldStar` counts minerals too.
  enum class Type { Oxygen, Mineral, GoldStar };

  Ref<player::CollectablesController> controller;  ///< The level's player's when empty.
  Type type = Type::Oxygen;
  int amount = 0;

  bool IsMet() override;
};

}  // namespace orvessa::requirements
