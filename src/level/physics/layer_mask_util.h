#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/scene/layers.h"

namespace orvessa::level {

/// The layers that the games tell apart. The values are not layer numbers: see `LayerMaskUtil::GetLayer`.
enum class GameplayLayers { Default, Water, PlayerCharacter, Platform, RacingBorders, Enemies };

namespace LayerMaskUtil {

/// The number of a layer of the project's layer table; -1 for an unknown name.
int NameToLayer(std::string_view name);
int GetLayer(GameplayLayers layer);

LayerMask GetMask(std::initializer_list<GameplayLayers> layers);
template <class... More>
LayerMask GetMask(GameplayLayers first, More... more) {
  return GetMask({first, more...});
}

/// All gameplay layers.
LayerMask GetMainMask();
LayerMask GetMainMaskExcluding(std::initializer_list<GameplayLayers> layers);
template <class... More>
LayerMask GetMainMaskExcluding(GameplayLayers first, More... more) {
  return GetMainMaskExcluding({first, more...});
}

/// What the player's own casts and overlap tests run against.
LayerMask LayerMaskExcludingPlayer();
int PlatformLayer();

}  // namespace LayerMaskUtil
}  // namespace orvessa::level
