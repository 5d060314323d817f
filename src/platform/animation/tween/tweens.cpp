#include "platform/animation/tween/tweens.h"

namespace orvessa {
namespace {

Tween TweenLocalAxis(SceneObject& object, int axis, float end, float seconds) {
  return TweenPropertyAxis(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, axis, end, seconds);
}

/// `turn` gives the rotation from the start rotation and the progress.
template <class Turn>
Tween TweenTurn(SceneObject& object, Space space, float seconds, Turn turn) {
  const auto start = std::make_shared<Quaternion>();
  const bool world = space == Space::World;
  return Tween::Custom(
      object, seconds,
      [=, &object](float t) { world ? object.SetRotation(turn(*start, t)) : object.SetLocalRotation(turn(*start, t)); },
      [=, &object] { *start = world ? object.Rotation() : object.LocalRotation(); });
}

}  // namespace

Tween TweenNumber(TweenTarget target, float from, float to, float seconds, std::function<void(float)> set) {
  return TweenValue(target, [from] { return from; }, std::move(set), to, seconds);
}

Tween TweenPosition(SceneObject& object, Vector3 end, float seconds) {
  return TweenProperty(object, &SceneObject::Position, &SceneObject::SetPosition, end, seconds);
}

Tween TweenLocalPosition(SceneObject& object, Vector3 end, float seconds) {
  return TweenProperty(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, end, seconds);
}

Tween TweenLocalX(SceneObject& object, float end, float seconds) { return TweenLocalAxis(object, 0, end, seconds); }
Tween TweenLocalY(SceneObject& object, float end, float seconds) { return TweenLocalAxis(object, 1, end, seconds); }
Tween TweenLocalZ(SceneObject& object, float end, float seconds) { return TweenLocalAxis(object, 2, end, seconds); }

Tween TweenRotation(SceneObject& object, Quaternion end, float seconds) {
  return TweenTurn(object, Space::World, seconds,
                   [end](Quaternion start, float t) { return SlerpUnclamped(start, end, t); });
}

Tween TweenLocalRotation(SceneObject& object, Quaternion end, float seconds) {
  return TweenTurn(object, Space::Self, seconds,
                   [end](Quaternion start, float t) { return SlerpUnclamped(start, end, t); });
}

Tween TweenSpin(SceneObject& object, Vector3 degrees, float seconds) {
  return TweenTurn(object, Space::Self, seconds,
                   [degrees](Quaternion start, float t) { return start * Quaternion::Euler(degrees * t); });
}

Tween TweenScale(SceneObject& object, Vector3 end, float seconds) {
  return TweenValue(
      object, [&object] { return object.LocalScale(); }, [&object](Vector3 scale) { object.SetLocalScale(scale); }, end,
      seconds);
}

Tween TweenScale(SceneObject& object, float end, float seconds) {
  return TweenScale(object, Vector3::One() * end, seconds);
}

Tween DelayedCall(TweenTarget target, float seconds, std::function<void()> callback) {
  return Tween::Custom(target, seconds, nullptr).OnComplete(std::move(callback));
}

}  // namespace orvessa
