#pragma once

#include <string_view>
#include <vector>

#include "level/ui/collectables/collectables_type_asset_map.h"
#include "platform/ui/rect_transform.h"
#include "world/scene/damage_dealer_type.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}
namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::level {

/// Shows each gain and loss of points where it happened in the world, and the final score once the level is finished.
/// Popups move and remove themselves.
class ScoreFeedbackUISystem : public Component {
 public:
  struct HitScoreEffects {
    world::DamageDealerType type;
    Template effect;
  };

  Ref<RectTransform> canvas;  ///< Covers the screen; popups are anchored at its centre.
  CollectablesAssetMapPtr collectablesAssetMap;
  std::vector<HitScoreEffects> hitEffects;
  Template badItemEffect;
  Template levelScorePrefab, perfectScorePrefab, greatScorePrefab;  ///< For a player without progression.
  Template gameScoreContainer;
  Ref<player::PlayerCharacterController> player;

  /// What the end panel's headline rates: the measured performance, held to the share of the stars earned and to the
  /// share of the points (1 for a level that awards none).
  static float HeadlinePerformance(float performance, int stars, int maxStars, float pointsShare = 1);

 private:
  void OnFrame() override;

  void ShowEventPopups();
  void ShowPopup(const Template& popup, std::string_view text, Vector3 worldPosition);
  void PresentLevelScore();
  void ShowUserProgressionResult(catalog::GameExperienceLevel& level);
};

}  // namespace orvessa::level
