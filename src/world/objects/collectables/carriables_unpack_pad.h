#pragma once

#include <set>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"
#include "player/core/capabilities.h"
#include "world/objects/collectables/type_visuals.h"

namespace orvessa::world {

/// Takes carried items of its kind from whoever enters, and penalises other kinds.
class CarriablesUnpackPad : public Component {
 public:
  struct Effects {
    Template unpackEffect;
    AudioClipPtr successClip, failClip;
  };

  std::vector<TypeVisuals> visualsList;
  CollectableType type = CollectableType::Shape;
  Effects effects;
  std::vector<Vector3> unpackPositions;  ///< The slots, in the pad's space. Further items rest at its origin.
  int wrongTypeScoreReduction = 5;
  int unpackedItems = 0;

  void Setup(CollectableType newType);
  void UpdateVisuals() { ShowVisualsOf(visualsList, type); }
  void OnUnpack() { ++unpackedItems; }
  /// The free slot nearest to a point in the pad's space; -1 when there is none.
  int GetNearestAvailablePosition(Vector3 position) const;
  Vector3 GetNextUnpackPosition() const;

 private:
  void OnFirstFrame() override { UpdateVisuals(); }
  void OnTriggerEnter(Collider& other) override;
  void Accept(player::Carriable& item);
  void Refuse(const Ref<player::CanCarryItems>& carrier);

  std::set<int> noneAvailablePositions_;
};

}  // namespace orvessa::world
