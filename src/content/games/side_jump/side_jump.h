#pragma once

namespace orvessa::content {

inline constexpr char kSideJumpGameId[] = "side_jump";

/// The side-scroller of pinch jumps: catalog entry, levels, music and focus. After the parameters.
void RegisterSideJump();

}  // namespace orvessa::content
