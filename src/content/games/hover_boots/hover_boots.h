#pragma once

namespace orvessa::content {

inline constexpr char kHoverBootsGameId[] = "hover_boots";

/// The hover boots: catalog entry, levels, music and focus configurations. After the parameters.
void RegisterHoverBoots();

}  // namespace orvessa::content
