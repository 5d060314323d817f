/*
 * Translates gameplay layers into the project's layer numbers and combines them into masks. An
 * enumerator is turned into its name, and the name is looked up in the table, so both spellings
 * must agree. The main mask lists its layers by hand, and the excluding masks are cut from it.
 */
#include "level/physics/layer_mask_util.h"

#include <algorithm>

#include "platform/core/enum_names.h"
#include "platform/physics/physics.h"

namespace orvessa::level::LayerMaskUtil {
namespace {

struct NamedLayer {
  std::string_view name;
  int number;
};

/// The space ship collides with layers 0 to 6 alone, so the player, who rides in it, lies above them.
constexpr NamedLayer kLayerTable[] = {
    {"Default", 0},         {"IgnoreCasts", kIgnoreCastsLayer},
    {"Water", 4},           {"Platform", 8},
    {"PlayerCharacter", 9}, {"RacingBorders", 10},
    {"Enemies", 11},
};

}  // namespace

int NameToLayer(std::string_view name) {
  // The match is exact, including case.
  const auto found = std::ranges::find(kLayerTable, name, &NamedLayer::name);
  return found == std::end(kLayerTable) ? -1 : found->number;
}

int GetLayer(GameplayLayers layer) { return NameToLayer(EnumName(layer)); }

LayerMask GetMask(std::initializer_list<GameplayLayers> layers) {
  LayerMask mask;
  for (const GameplayLayers layer : layers) mask = mask | LayerMask::Of({GetLayer(layer)});
  return mask;
}

LayerMask GetMainMask() {
  using enum GameplayLayers;
  // A new enumerator must be added here too. These six are layers 0, 4, 8, 9, 10 and 11.
  return GetMask(Default, Water, PlayerCharacter, Platform, RacingBorders, Enemies);
}

LayerMask GetMainMaskExcluding(std::initializer_list<GameplayLayers> layers) {
  // Only main layers can remain: excluding PlayerCharacter leaves 0, 4, 8, 10 and 11.
  return GetMainMask() & ~GetMask(layers);
}

LayerMask LayerMaskExcludingPlayer() {
  // Built on the first call and kept, which spares later calls the lookups by name.
  static const LayerMask mask = GetMainMaskExcluding(GameplayLayers::PlayerCharacter);
  return mask;
}

int PlatformLayer() {
  static const int layer = GetLayer(GameplayLayers::Platform);
  return layer;
}

}  // namespace orvessa::level::LayerMaskUtil
