#pragma once

#include <functional>
#include <vector>

#include "platform/animation/spline/spline.h"
#include "platform/animation/tween/tween.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// A point of the minimap that the patient can touch to fly to its stage.
class MinimapWaypointComponent final : public Component {
 public:
  Ref<Button> button;  ///< Calls `OnClicked`.
  std::function<void(int index)> OnClick;
  int Index = 0;

  void OnClicked() const {
    if (OnClick) OnClick(Index);
  }

 private:
  void OnCreate() override;
};

/// The orbit's map: a bar filled to the mission's progress, a path up that bar with a point for each stage but the
/// last, and a ship icon that flies along the path and turns the way the ship flies.
class GamifiedUserHomeMinimapComponent final : public Component {
 public:
  /// Carries a follower on `spline`; its first child is the ship icon.
  Ref<SceneObject> shipImageContainer;
  float shipRotationDuration = 0.25f;
  float shipSpeed = 1;  ///< Of the icon, in the units of its follower's mode per second.
  /// Filled to the mission's progress; its height bounds the path.
  Ref<Image> fillBar;
  Ref<Spline> spline;  ///< At least two points; the second moves to the top of the fill.
  Ref<SceneObject> waypointContainer;
  Template waypoint;  ///< With a `MinimapWaypointComponent` and a `SplineFollower`.
  std::function<void(int index)> OnFlyToIndex;

  /// When shown, the icon points forward again.
  void Show(bool active);
  /// To local rotation (0, 0, angle) in degrees, over `shipRotationDuration`.
  void RotateShip(float angle);
  void TurnForward() { RotateShip(0); }
  void TurnBackwards() { RotateShip(180); }
  /// The icon flies to that waypoint; an index beyond them does nothing.
  void MoveShip(int index);
  /// One waypoint for every stage but the last, evenly along the path up to the fill.
  void UpdateSpline(int waypointCount);
  void UpdateProgress(float progress) { fillBar->SetFillAmount(progress); }
  static float MapValue(float value, float aMin, float aMax, float bMin, float bMax) {
    return (value - aMin) * (bMax - bMin) / (aMax - aMin) + bMin;
  }

  const std::vector<Ref<MinimapWaypointComponent>>& Waypoints() const { return waypoints_; }

 private:
  void OnWaypointClick(int index) const;
  SceneObject& ShipIcon() const { return shipImageContainer->Child(0); }

  std::vector<Ref<MinimapWaypointComponent>> waypoints_;
  Tween turn_, flight_;
};

}  // namespace orvessa::screens
