/*
 * Computes easing curves from one "in" shape per family. The "out" curve is that shape turned by
 * half a circle, and "in-out" joins a half-size copy of each at the middle. The ends are answered
 * up front, because some shapes miss them: the exponential one gives about 0.001 at 0.
 */
#include "platform/animation/tween/ease.h"

#include "platform/math/scalar.h"

namespace orvessa {
namespace {

/// The curves come in threes (in, out, in-out), in the order of `Ease`.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float BounceOut(float t) {
  // Parabolas of equal width scale, each with its low point at `middle` / 2.75. Neighbours meet at
  // 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
  const auto arc = [t](float middle, float top) { return 7.5625f * (t - middle / 2.75f) * (t - middle / 2.75f) + top; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

/// The "in" curve. Back and elastic are usually given a wider swing as half of an in-out curve.
float EaseIn(Family family, float t, bool isHalf) {
  switch (family) {
    case Family::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Family::Quad:
      return t * t;
    case Family::Cubic:
      return t * t * t;
    case Family::Quart:
      return t * t * t * t;
    case Family::Quint:
      return t * t * t * t * t;
    case Family::Expo:
      return std::exp2(10 * (t - 1));
    case Family::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Family::Back: {
      const float overshoot = isHalf ? 1.70158f * 1.525f : 1.70158f;
      return t * t * ((overshoot + 1) * t - overshoot);
    }
    case Family::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / (isHalf ? 0.45f : 0.3f));
    case Family::Bounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Linear) return progress;
  // Relies on the order of both enums. `OutQuad` is 5, so the index is 4: family 1 is `Quad`, and
  // remainder 1 is "out". At progress 0.5 that gives 1 - 0.25 = 0.75.
  const int index = static_cast<int>(ease) - 1;
  const auto family = static_cast<Family>(index / 3);
  if (index % 3 == 0) return EaseIn(family, progress, false);
  if (index % 3 == 1) return 1 - EaseIn(family, 1 - progress, false);
  return progress < 0.5f ? EaseIn(family, 2 * progress, true) / 2 : 1 - EaseIn(family, 2 - 2 * progress, true) / 2;
}

}  // namespace orvessa
