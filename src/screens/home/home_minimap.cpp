/*
 * Rebuilds the minimap's waypoints along a path fitted to the fill bar, and animates the ship icon
 * over them. MoveShip looks up its goal among the waypoints, so UpdateSpline has to run first.
 * Clicks travel from a waypoint through OnWaypointClick to whoever set OnFlyToIndex.
 */
#include "screens/home/home_minimap.h"

#include <cmath>

#include "platform/animation/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::screens {

void MinimapWaypointComponent::OnCreate() {
  if (button) Keep(button->onClick.Add([this] { OnClicked(); }));
}

void GamifiedUserHomeMinimapComponent::Show(bool active) {
  Object().SetActive(active);
  if (!active) return;
  // A turn still running would overwrite the upright rotation set next.
  turn_.Kill();
  ShipIcon().SetLocalRotation(Quaternion::Identity());
}

void GamifiedUserHomeMinimapComponent::RotateShip(float angle) {
  turn_.Kill();
  turn_ = TweenLocalRotation(ShipIcon(), Quaternion::Euler(0, 0, angle), shipRotationDuration);
}

void GamifiedUserHomeMinimapComponent::MoveShip(int index) {
  if (index < 0 || index >= static_cast<int>(waypoints_.size())) return;
  const Ref<SplineFollower> icon = shipImageContainer->Find<SplineFollower>();
  const float from = icon->Position();
  const float to = waypoints_[index]->Object().Get<SplineFollower>().Position();
  flight_.Kill();
  // Dividing distance by speed keeps the pace equal for near and far goals: from 0.25 to 0.75 at a
  // speed of 0.5 takes one second. The flight starts at the icon's present position, so an
  // interrupted one continues without a jump.
  flight_ = TweenNumber(*this, from, to, std::abs(to - from) / shipSpeed, [icon](float position) {
              icon->SetPosition(position);
            }).WithEase(Ease::Linear);
}

void GamifiedUserHomeMinimapComponent::UpdateSpline(int waypointCount) {
  const float height = RectOf(*fillBar).Size().y;
  const float fill = fillBar->FillAmount();
  if (spline->Points().empty()) return;

  for (const Ref<MinimapWaypointComponent>& old : waypoints_) {
    if (!old) continue;
    old->OnClick = nullptr;
    old->Object().DestroyNow();
  }
  waypoints_.clear();

  const Vector3 end = spline->Points().at(1);
  // Only the height changes: a bar 200 high filled to 0.75 ends the path at 150.
  spline->SetPoint(1, {end.x, height * fill, end.z});

  // With two stages the one waypoint stands at the start.
  const int spaces = std::max(1, waypointCount - 2);
  // Makes one waypoint fewer than the count, spread from 0 to 1: a count of 4 gives 0, 0.5 and 1.
  // A count below 2 makes none.
  for (int i = 0; i <= waypointCount - 2; ++i) {
    SceneObject& point = Instantiate(waypoint, waypointContainer.Get());
    auto& component = point.Get<MinimapWaypointComponent>();
    component.Index = i;
    component.OnClick = [this](int index) { OnWaypointClick(index); };
    point.Get<SplineFollower>().SetSpline(spline).SetPosition(static_cast<float>(i) / static_cast<float>(spaces));
    waypoints_.push_back(component);
  }
}

void GamifiedUserHomeMinimapComponent::OnWaypointClick(int index) const {
  if (OnFlyToIndex) OnFlyToIndex(index);
}

}  // namespace orvessa::screens
