/*
 * Models a person whose movements ease toward what is asked of them. Set stores the wanted
 * amounts, Advance moves the easings along with time, Efforts scales them by the person's ability,
 * and CurrentPosture and People turn them into a posture and skeletons. The easings, one per side
 * and movement, are the state they share, so a request shows only after Advance, except in
 * TakePlace, which skips the easing.
 */
#include "simulator/body/body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvessa::simulator {
namespace {

using Limbs = MovementTraits::Limbs;
using Demand = MovementTraits::Demand;

float RangeOf(const Ability& ability, const MovementTraits& traits, Side side) {
  if (traits.demand == Demand::None) return 1;
  const float lacking = traits.limbs == Limbs::WholeBody ? 0 : std::max(0.0f, ability.asymmetry * Outward(side));
  // Clamped before the root, which must not get a negative number. A fine movement loses less: a
  // range of 0.64 becomes 0.8.
  const float range = std::clamp(ability.range * (1 - lacking), 0.0f, 1.0f);
  return traits.demand == Demand::Fine ? std::sqrt(range) : range;
}

}  // namespace

Side Body::DefaultSide(Movement movement) const {
  return TraitsOf(movement).limbs == Limbs::Dominant ? dominantSide : Side::Right;
}

void Body::Set(Movement movement, float amount, std::optional<Side> side) {
  const MovementTraits& traits = TraitsOf(movement);
  // A NaN would pass through clamp and stay in the easing for good. A movement without a negative
  // form turns -0.5 into 0.
  const float asked = std::isnan(amount) ? 0 : std::clamp(amount, traits.negative.empty() ? 0.0f : -1.0f, 1.0f);
  // Whole-body movements live on the right side alone, whatever the caller names, and DefaultSide
  // reads them back from there.
  if (traits.limbs == Limbs::WholeBody) side = Side::Right;
  if (traits.limbs == Limbs::Dominant && !side) side = dominantSide;
  for (Side each : kSides) {
    if (!side || each == side) easings_[each][std::size_t(movement)].asked = asked;
  }
}

void Body::Set(std::span<const Gesture> gestures) {
  for (const Gesture& gesture : gestures) Set(gesture.movement, gesture.amount, gesture.side);
}

void Body::Rest() {
  isFrozen_ = false;
  for (Side side : kSides) {
    for (std::size_t i = 0; i < kMovementCount; ++i) {
      // A hand that is being shown stays up through a rest.
      if (Movement(i) != Movement::ShowHand) easings_[side][i].asked = 0;
    }
  }
}

void Body::TakePlace(std::optional<Side> shownHand) {
  for (Side side : kSides) {
    const float shown = side == shownHand ? 1 : 0;
    // With all three values equal there is nothing left to ease. Without a shown hand, both sides
    // get 0.
    easings_[side][std::size_t(Movement::ShowHand)] = {shown, shown, shown};
  }
}

float Body::Asked(Movement movement, std::optional<Side> side) const {
  return easings_[side.value_or(DefaultSide(movement))][std::size_t(movement)].asked;
}

void Body::Advance(float seconds) {
  // Runs on while frozen, so the sway and the tremor continue.
  time_ += seconds;
  const float paced = isFrozen_ ? 0 : seconds * ability.speed;
  for (Side side : kSides) {
    for (std::size_t i = 0; i < kMovementCount; ++i) {
      const MovementTraits& traits = TraitsOf(Movement(i));
      Easing& easing = easings_[side][i];
      // The exponential makes the easing depend little on the frame rate. With a rise of 1 s at
      // speed 1, a step of 0.1 s covers 1 - exp(-0.5), about 39% of the gap.
      const float step = 1 - std::exp(-5 * paced / traits.riseSeconds);
      easing.leading = std::lerp(easing.leading, easing.asked, step);
      // Following the already eased value, and not the asked one, makes the movement start gently.
      easing.reached = std::lerp(easing.reached, easing.leading, step);
      if (easing.asked == 0 && std::abs(easing.reached) + std::abs(easing.leading) < 1e-4f) {
        // Ends the endless approach to zero and resets the cycle, so the next use starts from its
        // beginning.
        easing = {};
      } else if (traits.cycleSeconds > 0) {
        const float pace = traits.keepsPace && !isFrozen_ ? seconds : paced;
        // Keeps the phase below 1: 0.9 + 0.25 becomes 0.15.
        easing.cycles = std::fmod(easing.cycles + pace / traits.cycleSeconds, 1.0f);
      }
    }
  }
}

BothSides<Effort> Body::Efforts() const {
  BothSides<Effort> efforts;
  for (Side side : kSides) {
    for (std::size_t i = 0; i < kMovementCount; ++i) {
      efforts[side].amounts[i] = easings_[side][i].reached * RangeOf(ability, TraitsOf(Movement(i)), side);
      efforts[side].cycles[i] = easings_[side][i].cycles;
    }
  }
  return efforts;
}

Posture Body::CurrentPosture() const {
  // A held posture replaces efforts, sway and tremor, but still has to pass the limits.
  if (held_) return Limited(*held_);
  const auto oscillation = [&](double hertz) { return float(std::sin(2 * std::numbers::pi * hertz * time_)); };

  Posture posture = PostureOf(Efforts());
  posture.lean += 0.3f * oscillation(0.21);  // Nobody stands quite still.
  for (Side side : kSides) {
    // The sides differ in frequency, so the hands do not shake in unison.
    const float tremor = ability.tremor * oscillation(side == Side::Left ? 5.1 : 5.6);
    posture.arms[side].elevation += 0.3f * tremor;
    posture.arms[side].elbow += tremor;
    for (FingerPosture& finger : posture.hands[side].fingers) finger.base += tremor;
  }
  return Limited(posture);
}

std::vector<Skeleton> Body::People() const {
  std::vector people{SkeletonOf(CurrentPosture())};
  if (const auto visitor = VisitorPostureOf(Efforts())) people.push_back(SkeletonOf(*visitor));
  return people;
}

}  // namespace orvessa::simulator
