#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/navigation/level_ports.h"
#include "engine/sdk/sdk_camera.h"
#include "input/guidelines/guideline_options.h"
#include "input/guidelines/guideline_type.h"
#include "platform/animation/tween/tween.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"
#include "platform/ui/alignment.h"
#include "platform/ui/graphics/sprite.h"

namespace orvessa {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace orvessa

namespace orvessa::engine {
class TavrinCameraFrameProvider;
class TavrinComponentController;
}  // namespace orvessa::engine

namespace orvessa::input {

class ExperienceGuideline;
class GuidelineFillBarController;
class TransformTranslationAnimator;

/// Owns the instruction card: the one panel on which levels show the player what to do. It outlives scene loads, and
/// its object is inactive until the first card.
class ExperienceGuidelinesController : public Component, public app::InstructionCardHost {
 public:
  using CameraGuidelineType = input::CameraGuidelineType;

  struct InstructionData {
    std::string name;
    GuidelineType type = GuidelineType::None;
    Template prefab;  ///< Its root carries an ExperienceGuideline.
  };
  struct CameraGuidelineImageType {
    CameraGuidelineType type = CameraGuidelineType::Default;
    Sprite image, imageActive;
  };

  static constexpr bool kCloneable = false;
  static constexpr char GuidelineScreenPrefabName[] = "ExperienceGuidelineScreen";
  static constexpr float PanelAnimationDuration = 0.6f;

  /// The camera preview of the in-level settings, which lives on this canvas. The container starts inactive.
  Ref<Image> rawImageCamera;
  Ref<RectTransform> rawImageCameraContainer;

  Ref<Image> frameBackground;  ///< Dims the game behind a full-screen card.
  Ref<SceneObject> modelsContainer;
  Ref<RectTransform> panel;  ///< As large as the screen.
  Ref<Image> panelFrameImage;
  Ref<Text> title, info;
  Ref<SceneObject> infoWrapper, redBg;
  Ref<Button> reopenBtn;
  Ref<GuidelineFillBarController> progress;
  Ref<Image> cameraFeed;
  Ref<Image> characterRawImage, smallCharacterRawImage;
  /// Covers the large model's place; a card's picture is built here in place of the model.
  Ref<SceneObject> picturePlace;
  Ref<SceneObject> cameraWrapper;
  Ref<Image> cameraGuidelineActive, cameraGuidelineInActive;
  /// Over the camera picture while the pose engine says why it sees nobody, such as a missing camera or a dark room.
  Ref<SceneObject> cameraProblem;
  Ref<Image> cameraProblemIcon;
  Ref<Text> cameraProblemTitle, cameraProblemInfo;
  /// Where the problem's card lies on the camera picture, against the picture's edges, in canvas units.
  struct CameraProblemPlace {
    Alignment where = Alignment::Center;
    Vector2 offset;
    float width = 0;
  };
  /// Without frames, in the middle of the empty picture; while frames come, at the side where reading starts, below
  /// the outline's reach, so that the outline and the person in the picture stay in view.
  CameraProblemPlace cameraProblemCentered, cameraProblemAside;
  Ref<TransformTranslationAnimator> smallCardBackground, smallCardCharacter;
  Color standardPanelColor, errorPanelColor;
  std::vector<CameraGuidelineImageType> cameraImages;
  std::vector<InstructionData> data;
  /// Canvas units that the title keeps on screen on a card of any size, since the smaller cards are scaled down.
  float leastTitleSize = 0;
  /// Where the small top cards rest: in the corner that the direction of writing gives them, or, while a level's own
  /// content needs that corner, at the screen's left (below the control there) or right, coming in from that side.
  enum class TopCardsSide { AsWritten, Left, Right };
  TopCardsSide topCardsSide = TopCardsSide::AsWritten;

  /// Both carry whether the card shows the camera picture, and its appearance mode.
  Notification<bool, GuidelineAppearanceMode> onInstructionShowed, onInstructionHidden;

  /// Logs an error and is empty when there is none.
  static Ref<ExperienceGuidelinesController> GetInstance();
  static bool HasInstance();

  /// Replaces whatever card is up. `duration` is seconds until it leaves by itself; negative for never. A tutorial card
  /// shows its model for 4 s, and then the camera picture with the model small beside it.
  void ShowInstruction(GuidelineType type, float duration = -1, bool showProgress = false, bool mirrorAnimation = false,
                       GuidelineAppearanceMode appearanceMode = GuidelineAppearanceMode::CenterPopup,
                       GuidelineCardSize cardSize = GuidelineCardSize::FullScreen,
                       GuidelineStyle cardStyle = GuidelineStyle::Black, bool isTutorial = false);
  /// The callback runs once an animated exit is over, even if another card cuts it short. A hide without animation
  /// runs none, and drops those that wait.
  void HideInstructions(bool animate = true, bool fillBarBeforeHidingCard = false,
                        std::function<void()> onHideCompeleted = nullptr);
  void HideInstructionsAtOnce() override { HideInstructions(false); }

  /// Localization keys; an empty one hides the text. The info shows on full-screen cards only.
  void SetTitleText(std::string_view stringKey);
  void SetInfoText(std::string_view stringKey);
  /// Shows a picture, built in `picturePlace`, instead of the model until the next card. An empty one keeps the model.
  void ShowPicture(const Template& picture);
  /// 0..1. Does nothing while no card shows; the bar takes the info's place, on full-screen cards only.
  void StartFillingProgressBar(float fillAmount);
  float GetFillValue() const;

  /// True from creation until the first exit, and until the end of the frame in which an exit completes.
  bool IsShowing() const { return isShowing_; }
  /// While a tutorial card is in its first phase.
  bool ShouldIgnoreMotion() const { return isTutorialMode_ && pendingTutorial_; }

  /// A control that must stay in reach while a card shows, such as a level's pause button. A full-screen card's panel
  /// leaves the strip from the screen's edge to the control's far side free (a column on a wide screen, a band on an
  /// upright one), and as much at the opposite edge so that the card stays centred; the card's own margin keeps it
  /// apart from the control. A smaller card that would rest under the control moves down or up past it. A control
  /// that is gone is forgotten.
  void KeepClearOf(Ref<RectTransform> control);

  /// Lights the outline while the player is framed, and colours the card's frame to match.
  void ShowCameraGuidanceActiveOutline(bool isActive);
  void SetCameraGuidanceStyle(CameraGuidelineType type);

 private:
  void OnCreate() override;
  void OnFrame() override;

  void MirrorModels(bool mirrored);
  /// Shrinks a full-screen card's panel by the clearance at each end; gives any other card the whole screen.
  void FitBesideKeptControls();
  /// A corner card's title that does not fit its line even a little smaller takes a second line after all.
  void FitCornerTitle();
  /// In the panel's units, along the one axis where the controls cost the card the smaller share of the screen.
  Vector2 Clearance();
  /// Moves a card of this scale that would rest under a control up or down, past it by the control's own margin.
  Vector2 AwayFromKeptControls(float scale);
  void AnimateIn();
  void Exit(bool animate, bool fillBar, std::function<void()> onHidden);
  void RunExitCallbacks();
  void AppendExitAnimation();
  void FinishExit();
  void NotifyHidden() const;
  Routine MarkNotShowingAtEndOfFrame();
  void StartTutorialSecondPhase();
  void ShowLargeModel(bool large);
  void RemovePicture();
  void ShowCameraFeed();
  void HideCameraFeed();

  GuidelineCardSize cardSize_ = GuidelineCardSize::FullScreen;
  GuidelineAppearanceMode appearanceMode_ = GuidelineAppearanceMode::CenterPopup;
  GuidelineStyle cardStyle_ = GuidelineStyle::Black;
  bool isTutorialMode_ = false, pendingTutorial_ = false;
  bool isShowing_ = true;
  bool isShowingSyncState_ = false;  ///< A card was shown, and no exit has begun since.
  float needToHideIn_ = -1;
  float titleSize_ = 0;  ///< As the template made it.
  int titleLines_ = 0;   ///< As the template made it.

  std::vector<Ref<RectTransform>> keptClear_;
  Vector2 restingPlace_;  ///< The panel's anchored position while its card is up.
  std::string lastCardName_;
  bool lastCardShowsCamera_ = false;
  Ref<ExperienceGuideline> model_;  ///< Until its card has left or is replaced.
  Vector3 modelsPosition_, modelsAngles_;
  Tween entrance_, secondPhase_;
  Sequence exit_;
  std::vector<std::function<void()>> exitCallbacks_;

  /// Shows the pose engine's problem over the camera picture once it has lasted a moment, and hides it at once.
  void ShowCameraProblem();
  engine::SdkCameraProblem EngineProblem();

  Ref<engine::TavrinCameraFrameProvider> frameProvider_;
  Ref<engine::TavrinComponentController> components_;  ///< The level's, whose engine may be a companion's.
  bool companionWatches_ = false;  ///< A companion's engine runs the level and has told how it sees.
  engine::SdkCameraProblem cameraProblem_ = engine::SdkCameraProblem::None;  ///< As the engine said it last.
  engine::SdkCameraProblem shownProblem_ = engine::SdkCameraProblem::None;
  float cameraProblemSeconds_ = 0;  ///< Unscaled, since the game may be stopped.
  bool titleHeldBack_ = false;      ///< The title is hidden while the camera gives no frames.
  Ref<Image> oldCameraFeed_;        ///< The provider's own image, while the card shows the picture instead.
  bool oldWasActive_ = false;
};

/// Holds the controller's template in a scene; it has no behaviour.
class ResourcesMapper : public Component {
 public:
  Template experienceGuidelinesControllerPrefab;
};

}  // namespace orvessa::input
