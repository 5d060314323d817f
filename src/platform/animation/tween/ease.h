#pragma once

namespace orvessa {

/// The standard easing curves.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The ease of a tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The curve at `progress` (clamped to 0..1): exactly 0 and 1 at the ends; back and elastic overshoot in between.
float Eased(Ease ease, float progress);

}  // namespace orvessa
