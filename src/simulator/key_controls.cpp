#include "simulator/key_controls.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/ui/ui.h"

namespace orvessa::simulator {
namespace {

using enum Movement;

struct Binding {
  Key key;
  Movement movement;
  float amount = 1;
};

// The games keep W, A, S, D, F, C, N, Space, both Shift keys and the digits for their own development aids.
constexpr Binding kHeld[]{
    {Key::Q, Climb},
    {Key::E, SpreadArms},
    {Key::R, Flap},
    {Key::T, HandsUp},
    {Key::Y, HandsForward},
    {Key::U, OpenArms},
    {Key::Z, CrossArms},
    {Key::X, Shake},
    {Key::V, Drive},
    {Key::B, Aim},
    {Key::G, Wave},
    {Key::H, PressThumb},
    {Key::J, PressIndex},
    {Key::K, PressMiddle},
    {Key::L, PressRing},
    {Key::Semicolon, PressLittle},
    {Key::I, PinchIndex},
    {Key::O, PinchMiddle},
    {Key::LeftBracket, PinchRing},
    {Key::RightBracket, PinchLittle},
    {Key::P, Point},
    {Key::M, Fist},
    {Key::Slash, Smile},
    {Key::Comma, Sidestep, -0.7f},
    {Key::Period, Sidestep, 0.7f},
    {Key::PageUp, Approach},
    {Key::PageDown, Approach, -1},
};
constexpr Binding kToggled[]{{Key::Home, Visitor}, {Key::End, StepOut}};

float Axis(Key negative, Key positive) { return float(Input::IsHeld(positive)) - float(Input::IsHeld(negative)); }

/// The share of its reach that a held hand travels in a second while an arrow is held.
constexpr float kAimSpeed = 0.35f;

bool PointsAHand(std::span<const Gesture> gestures, const Body& body) {
  return std::ranges::count(gestures, Aim, &Gesture::movement) > 0 || body.Asked(ShowHand) > 0;
}

/// The arrows steer whatever the arms are doing. A held-out or shown hand moves on from where it is while they are
/// held, and stays where they leave it, as a pointer does, so that it can be stopped on a target.
void AddArrows(std::vector<Gesture>& gestures, const Body& body) {
  const float sideways = Axis(Key::Left, Key::Right), upward = Axis(Key::Down, Key::Up);
  const auto isHeld = [&](Movement movement) { return std::ranges::count(gestures, movement, &Gesture::movement) > 0; };
  if (PointsAHand(gestures, body)) {
    if (sideways == 0 && upward == 0) return;
    const float step = kAimSpeed * static_cast<float>(Time::UnscaledDelta());
    const auto moved = [&](Movement movement, float direction) {
      return std::clamp(body.Asked(movement) + direction * step, -1.0f, 1.0f);
    };
    gestures.insert(gestures.end(), {{Steer, moved(Steer, sideways)}, {Lift, moved(Lift, upward)}});
  } else if (isHeld(Climb)) {
    gestures.insert(gestures.end(), {{ClimbSideways, sideways}, {ClimbDown, -upward}});
  } else if (isHeld(Drive)) {
    gestures.push_back({Handlebar, sideways});
  } else if (isHeld(SpreadArms) || isHeld(Flap)) {
    gestures.insert(gestures.end(), {{Bank, sideways}, {StepForward, upward}});
  } else {
    gestures.insert(gestures.end(), {{Lean, sideways}, {StepForward, upward}, {Crouch, -upward}});
  }
}

void ApplySwitches(Body& body) {
  for (const Binding& binding : kToggled) {
    if (Input::WentDown(binding.key)) body.Set(binding.movement, 1 - body.Asked(binding.movement));
  }
  if (Input::WentDown(Key::Tab)) {
    const float shown = body.Asked(ShowHand);
    body.Set(ShowHand, 0);
    body.dominantSide = Opposite(body.dominantSide);
    body.Set(ShowHand, shown);
  }
  if (Input::WentDown(Key::Minus)) body.ability = Ability::Weak();
  if (Input::WentDown(Key::Equals)) body.ability = Ability::Good();
}

std::vector<Gesture> HeldGestures(const Body& body) {
  std::vector<Gesture> held;
  for (const Binding& binding : kHeld) {
    if (Input::IsHeld(binding.key)) held.push_back({binding.movement, binding.amount});
  }
  AddArrows(held, body);
  std::erase_if(held, [](const Gesture& gesture) { return gesture.amount == 0; });
  for (Gesture& gesture : held) {
    if (TraitsOf(gesture.movement).limbs == MovementTraits::Limbs::Dominant) gesture.side = body.dominantSide;
  }
  return held;
}

}  // namespace

void KeyControls::Apply(Body& body) {
  std::vector<Gesture> held;
  if (!Ui::IsTyping()) {
    ApplySwitches(body);
    held = HeldGestures(body);
  }
  // A pointing hand stays where the arrows left it until it is no longer held out or shown.
  const bool pointing = PointsAHand(held, body);
  const auto isAim = [](const Gesture& gesture) { return gesture.movement == Steer || gesture.movement == Lift; };
  for (const Gesture& gesture : held_) {
    if (isAim(gesture) && pointing) {
      aimed_ = true;
    } else {
      body.Set(gesture.movement, 0, gesture.side);
    }
  }
  if (aimed_ && !pointing) {
    body.Set(Steer, 0);
    body.Set(Lift, 0);
    aimed_ = false;
  }
  body.Set(held);
  held_ = std::move(held);
}

}  // namespace orvessa::simulator
