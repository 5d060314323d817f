#pragma once

#include <vector>

#include "input/motion/motion_input.h"

namespace orvessa::content {

/// The key under which the provider that the "Press..." keys read is registered.
inline constexpr char kFingerPressKey[] = "FingerPress";

/// An entry for every declared key, each with providers of its own. They are made once and shared by all levels.
const std::vector<input::MotionInput::InputEntry>& MotionInputEntries();

/// Gives a level its registry, with every key. A key whose events the level's engine controller does not produce rests.
input::MotionInput& AddMotionInput(SceneObject& object);

}  // namespace orvessa::content
