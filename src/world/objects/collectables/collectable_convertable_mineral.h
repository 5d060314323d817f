#pragma once

#include "world/objects/collectables/collectable_item.h"
#include "world/objects/collectables/type_visuals.h"

namespace orvessa::world {

/// A mineral whose kind can change, and which can be marked as one to avoid.
class CollectableConvertableMineral : public CollectableItem,
                                      public BadItemConvertable,
                                      public CollectableTypeChangeable {
 public:
  std::vector<TypeVisuals> typeVisualsList;
  std::vector<Template> badCollectionEffects;  ///< In place of the usual ones.
  Ref<SceneObject> visuals;
  int goodScore = 50, badScore = -50;
  bool isMarkedBad = false;

  void ConvertToBadItem() override { MarkBad(true); }
  void ConvertToGoodItem() override { MarkBad(false); }
  CollectableType GetCollectableType() const override { return type; }
  bool IsMarkedBad() const override { return isMarkedBad; }

  void ConvertType(CollectableType newType) override;
  /// Stays as it is when no other kind is listed.
  void ConvertToAnyOtherType(CollectableType newType) override;
  void ConvertToRandomType() override;

  void OnCollect(input::CanCollect& target) override;
  void SpawnEffects() override;
  bool DestroyOnCollect() const override { return false; }

 private:
  void OnCreate() override;
  void MarkBad(bool isBad);
};

}  // namespace orvessa::world
