/*
 * Holds one confirmed finger per hand beside the smoothed pointers, and answers questions about it
 * by hand or through fixed left and right shortcuts. As each hand stores a single value, two of
 * its fingers never count as pinched at once.
 */
#pragma once

#include "input/providers/hand/hand_pointers.h"

namespace orvessa::input {

/// Which finger of each hand is held against the thumb, and where the hand points.
class FingerPinchInputData : public SmoothHandPointerData {
 public:
  // The order matters: the provider converts the index of a finger tip to a value by adding 1, and
  // back by subtracting 1. None must stay 0, and the fingers must follow the order of its tip
  // table.
  enum class PinchType { None, Index, Middle, Ring, Little };

  using SmoothHandPointerData::SmoothHandPointerData;

  // Written when a pinch is confirmed, so it can lag behind the finger that the latest reading
  // shows.
  PinchType LeftHandPinch = PinchType::None;
  PinchType RightHandPinch = PinchType::None;

  // Any value but `Left` selects the right hand.
  PinchType Pinch(missions::Handedness hand) const {
    return hand == missions::Handedness::Left ? LeftHandPinch : RightHandPinch;
  }
  bool IsIndexPinched(missions::Handedness hand) const { return Pinch(hand) == PinchType::Index; }
  bool IsMiddlePinched(missions::Handedness hand) const { return Pinch(hand) == PinchType::Middle; }
  bool IsRingPinched(missions::Handedness hand) const { return Pinch(hand) == PinchType::Ring; }
  bool IsLittlePinched(missions::Handedness hand) const { return Pinch(hand) == PinchType::Little; }
  bool IsAnyFingerPinched(missions::Handedness hand) const { return Pinch(hand) != PinchType::None; }

  bool IsLeftIndexPinched() const { return LeftHandPinch == PinchType::Index; }
  bool IsLeftMiddlePinched() const { return LeftHandPinch == PinchType::Middle; }
  bool IsLeftRingPinched() const { return LeftHandPinch == PinchType::Ring; }
  bool IsLeftLittlePinched() const { return LeftHandPinch == PinchType::Little; }
  bool IsAnyLeftFingerPinched() const { return LeftHandPinch != PinchType::None; }
  bool IsRightIndexPinched() const { return RightHandPinch == PinchType::Index; }
  bool IsRightMiddlePinched() const { return RightHandPinch == PinchType::Middle; }
  bool IsRightRingPinched() const { return RightHandPinch == PinchType::Ring; }
  bool IsRightLittlePinched() const { return RightHandPinch == PinchType::Little; }
  bool IsAnyRightFingerPinched() const { return RightHandPinch != PinchType::None; }
};

}  // namespace orvessa::input
