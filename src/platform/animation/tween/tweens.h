#pragma once

#include <type_traits>
#include <utility>

#include "platform/animation/tween/tween.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

/// Ways to start a tween. Each reads its start value when it starts, which for a step is when its sequence gets there.
///
///     TweenLocalX(screen, 0, 0.8f).WithEase(Ease::OutQuint).OnComplete([this] { Opened(); });
///     TweenProperty(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, 0.4f);
namespace orvessa {

/// Moves a float, vector or colour that `get` reads and `set` writes. Neither is called once the target is gone.
template <class Get, class Set, class Value = std::decay_t<std::invoke_result_t<Get>>>
Tween TweenValue(TweenTarget target, Get get, Set set, std::type_identity_t<Value> end, float seconds) {
  const auto start = std::make_shared<Value>();
  return Tween::Custom(
      target, seconds, [start, end, set](float t) { set(t == 1 ? end : LerpUnclamped(*start, end, t)); },
      [start, get] { *start = get(); });
}

/// Moves a property of `target` through its getter and setter.
template <class T, class Get, class Set>
Tween TweenProperty(T& target, Get get, Set set, std::decay_t<std::invoke_result_t<Get, T&>> end, float seconds) {
  return TweenValue(
      target, [&target, get] { return (target.*get)(); }, [&target, set](auto value) { (target.*set)(value); }, end,
      seconds);
}

/// Moves one axis (0 is x) of a vector property, and leaves the other axes to other code.
template <class T, class Get, class Set>
Tween TweenPropertyAxis(T& target, Get get, Set set, int axis, float end, float seconds) {
  return TweenValue(
      target, [&target, get, axis] { return (target.*get)()[axis]; },
      [&target, get, set, axis](float value) {
        auto vector = (target.*get)();
        vector[axis] = value;
        (target.*set)(vector);
      },
      end, seconds);
}

/// Moves a public member of `target`.
template <class T, class Owner, class Value>
Tween TweenMember(T& target, Value Owner::* member, std::type_identity_t<Value> end, float seconds) {
  return TweenValue(
      target, [&target, member] { return target.*member; }, [&target, member](Value value) { target.*member = value; },
      end, seconds);
}

/// Counts from one number to another.
Tween TweenNumber(TweenTarget target, float from, float to, float seconds, std::function<void(float)> set);

Tween TweenPosition(SceneObject& object, Vector3 end, float seconds);
Tween TweenLocalPosition(SceneObject& object, Vector3 end, float seconds);
/// These leave the other two axes to other code.
Tween TweenLocalX(SceneObject& object, float end, float seconds);
Tween TweenLocalY(SceneObject& object, float end, float seconds);
Tween TweenLocalZ(SceneObject& object, float end, float seconds);
/// These turn the shortest way.
Tween TweenRotation(SceneObject& object, Quaternion end, float seconds);
Tween TweenLocalRotation(SceneObject& object, Quaternion end, float seconds);
/// Turns by Euler degrees about the object's own axes; may be a full turn or more.
Tween TweenSpin(SceneObject& object, Vector3 degrees, float seconds);
Tween TweenScale(SceneObject& object, Vector3 end, float seconds);
Tween TweenScale(SceneObject& object, float end, float seconds);

/// Calls `callback` after so much game time, also while the target is inactive.
Tween DelayedCall(TweenTarget target, float seconds, std::function<void()> callback);

}  // namespace orvessa
