#pragma once

#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_renderer.h"
#include "screens/home/home_parts.h"
#include "screens/missions/mission_view_model.h"

namespace orvessa::screens {

/// Where an item stands in its stage, which decides how the ship turns toward it.
enum class ExperienceItemType { Middle, Left, Right };

/// One level on a stage of the orbit: the game's icon, the stars won and the level's number in the mission.
class ExperienceItemComponent final : public Component {
 public:
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kGrowth = 0.25f;  ///< Added on each axis while chosen.

  Ref<MeshRenderer> iconMeshRenderer;
  Ref<StarsContainerComponent> starsContainerComponent;
  ExperienceItemType experienceItemType = ExperienceItemType::Middle;
  Ref<TextRenderer> label;
  /// Shown in place of the icon when the level cannot be played.
  Ref<SceneObject> unplayable;

  ExperienceItemType Type() const { return experienceItemType; }
  /// Empty before `Initialize`.
  const std::optional<MissionViewModel>& GetMissionViewModel() const { return missionViewModel_; }
  /// A level that the catalog lacks gets no icon and no stars, and reads as locked.
  void Initialize(const MissionViewModel& missionViewModel, int number);
  void ScaleUp();
  void ResetScale();
  void SetStars(int maxStars, int achievedStars);

 private:
  void OnCreate() override { originalScale_ = Object().LocalScale(); }
  void ScaleTo(Vector3 scale);

  Vector3 originalScale_{1, 1, 1};
  std::optional<MissionViewModel> missionViewModel_;
  Tween scale_;
};

/// A stage of the orbit that offers one level, or a choice of two.
class ExperienceItemsContainerComponent final : public Component {
 public:
  std::vector<Ref<ExperienceItemComponent>> experienceItems;  ///< One or two.
  Ref<SceneObject> container;                                 ///< Scaled as the stage grows and shrinks.
  int index = 0;

  const std::vector<Ref<ExperienceItemComponent>>& ExperienceItemComponents() const { return experienceItems; }
  SceneObject& Container() const { return *container; }
  int Index() const { return index; }
  /// It has items, and every one has a level that is open.
  bool HoldsOpenLevels() const;
  /// Item k gets level k, for every level given.
  void Initialize(const std::vector<MissionViewModel>& missionViewModels, int number);
};

}  // namespace orvessa::screens
