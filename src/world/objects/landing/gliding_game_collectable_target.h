#pragma once

#include "platform/animation/animator/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/material.h"
#include "player/core/capabilities.h"
#include "player/core/player_controller.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::world {

/// An island of the gliding game. Unlocked, it is collected by landing (and shaking) on it; locked, a landing costs
/// points.
class GlidingGameCollectableTarget : public LockableCollectableItem {
 public:
  enum class Shape {
    Square,
    Circle,
    Triangle,
    Cross,
    Zero,
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Pentagon,
    Plahpon
  };
  enum class Color { Red, Blue, Green, Yellow, White, Purple };

  /// The look of a wanted island.
  struct TargetInfo {
    Shape shape = Shape::Square;
    Color color = Color::Red;

    bool operator==(const TargetInfo&) const = default;
  };
  struct ShapeObject {
    Template prefab;
    Shape shape = Shape::Square;
  };
  struct ColorObject {
    MaterialPtr material;
    Color color = Color::Red;
  };

  Shape shape = Shape::Square;  ///< This and the colour are shown from the first frame.
  Color color = Color::Red;
  int number = 0;
  Ref<SceneObject> visualsContainer;
  std::vector<ShapeObject> availableShapes;
  std::vector<ColorObject> availableColors;

  bool autoLand = true, allowRotation = true;
  bool allowShake = true;                         ///< If the therapist asks for it.
  bool forceShake = false, forceNoShake = false;  ///< The second wins.
  Ref<SceneObject> landingPoint;                  ///< The island itself when empty.
  Ref<Animator> boxAnimator;                      ///< Its flag "Closed" is set by the collection.
  AudioClipPtr successClip, failClip;
  float autoLandSpeed = 10;  ///< Metres a second.
  int wrongTargetScoreReduction = 50;

  /// Islands that look alike are equal.
  friend bool operator==(const GlidingGameCollectableTarget& a, const GlidingGameCollectableTarget& b) {
    return a.shape == b.shape && a.color == b.color;
  }

  /// Only takes note of the visitor.
  void OnCollect(input::CanCollect& target) override;
  bool DestroyOnCollect() const override { return false; }
  /// Collects the island, if it is unlocked.
  void CollectionRequirementsMet(input::CanCollect& target) { LockableCollectableItem::OnCollect(target); }

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerExit(Collider& other) override;
  void OnCollectionSuccess() override;

  void UpdateRotateTarget();
  void UpdateShaker();
  void UpdateWanderer();
  /// False when no shake is needed, and the island has been collected instead.
  bool StartShaking();
  bool IsShakeRequired() const;
  void CollectForShaker();
  void SetAutoLanding(bool isLanding) const;
  void TurnTowardIsland(SceneObject& body) const;

  Ref<player::CanShake> shaker_;    ///< Came while the island was unlocked.
  Ref<player::CanShake> wanderer_;  ///< Came while it was locked.
  Ref<player::IPlayerController> rotateTarget_;
};

}  // namespace orvessa::world
