/*
 * Stores the pressed fingers of each hand as lists, beside the pointers, and answers questions
 * about them. The queries that take a hand choose a list through Presses, and most left and right
 * shortcuts call them with a fixed hand. Unlike a single value per hand, a list lets several
 * fingers be down together.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "input/providers/hand/hand_pointers.h"

namespace orvessa::input {

/// Which fingers are down. Hands are named by the engine's `Handedness`; anything but `Left` is the right hand.
class FingerPressInputData : public HandPointerData {
 public:
  // None is for callers that need a value for no finger. It does not belong in the lists, where
  // IsAnyFingerPressed would count it as a press.
  enum class PressType { None, Thumb, Index, Middle, Ring, Little };

  using HandPointerData::HandPointerData;

  /// From the thumb to the little finger.
  std::vector<PressType> LeftHandPresses, RightHandPresses;

  Vector3 PointerScreenPos(engine::Handedness hand) const {
    return hand == engine::Handedness::Left ? LeftPointerScreenPos() : RightPointerScreenPos();
  }
  Vector3 PointerWorldPos(engine::Handedness hand) const {
    return hand == engine::Handedness::Left ? LeftPointerWorldPos() : RightPointerWorldPos();
  }
  // Returns a reference to the live list, so a caller that needs the presses after a Reset must
  // copy them.
  const std::vector<PressType>& Presses(engine::Handedness hand) const {
    return hand == engine::Handedness::Left ? LeftHandPresses : RightHandPresses;
  }

  // {Thumb, Index} answers true for both of those fingers and false for the rest; a duplicate
  // entry changes nothing. Asking for None on an empty list gives false, so use IsAnyFingerPressed
  // to test for an idle hand.
  bool IsPressed(engine::Handedness hand, PressType finger) const {
    return std::ranges::count(Presses(hand), finger) > 0;
  }
  bool IsThumbPressed(engine::Handedness hand) const { return IsPressed(hand, PressType::Thumb); }
  bool IsIndexPressed(engine::Handedness hand) const { return IsPressed(hand, PressType::Index); }
  bool IsMiddlePressed(engine::Handedness hand) const { return IsPressed(hand, PressType::Middle); }
  bool IsRingPressed(engine::Handedness hand) const { return IsPressed(hand, PressType::Ring); }
  bool IsLittlePressed(engine::Handedness hand) const { return IsPressed(hand, PressType::Little); }
  // Looks only at whether the list is empty, so the writer must remove released fingers.
  bool IsAnyFingerPressed(engine::Handedness hand) const { return !Presses(hand).empty(); }

  bool IsLeftThumbPressed() const { return IsThumbPressed(engine::Handedness::Left); }
  bool IsLeftIndexPressed() const { return IsIndexPressed(engine::Handedness::Left); }
  bool IsLeftMiddlePressed() const { return IsMiddlePressed(engine::Handedness::Left); }
  bool IsLeftRingPressed() const { return IsRingPressed(engine::Handedness::Left); }
  bool IsLeftLittlePressed() const { return IsLittlePressed(engine::Handedness::Left); }
  bool IsAnyLeftFingerPressed() const { return !LeftHandPresses.empty(); }
  bool IsRightThumbPressed() const { return IsThumbPressed(engine::Handedness::Right); }
  bool IsRightIndexPressed() const { return IsIndexPressed(engine::Handedness::Right); }
  bool IsRightMiddlePressed() const { return IsMiddlePressed(engine::Handedness::Right); }
  bool IsRightRingPressed() const { return IsRingPressed(engine::Handedness::Right); }
  bool IsRightLittlePressed() const { return IsLittlePressed(engine::Handedness::Right); }
  bool IsAnyRightFingerPressed() const { return !RightHandPresses.empty(); }

  // Releases the fingers of both hands but leaves the pointer positions as they are.
  void Reset() {
    LeftHandPresses.clear();
    RightHandPresses.clear();
  }
};

}  // namespace orvessa::input
