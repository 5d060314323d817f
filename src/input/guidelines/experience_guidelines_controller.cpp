/*
 * Builds a card from its registered prefab, sets the one shared panel up for it, and counts down
 * to its exit. ShowInstruction puts the new model in place of the old one, records the card's size
 * and mode, and only then sets the texts and starts the entrance, since those steps read what was
 * recorded. Each frame refits the panel and title, updates the camera problem and advances the
 * countdown. Timed and requested hides both go through Exit, which also stops a tutorial's waiting
 * second phase.
 */
#include "input/guidelines/experience_guidelines_controller.h"

#include <algorithm>

#include "app/navigation/navigation_manager.h"
#include "catalog/localization/localized_tmp_extension.h"
#include "input/framing/pose_presence_aggregator.h"
#include "input/guidelines/experience_guideline.h"
#include "input/guidelines/guideline_fill_bar_controller.h"
#include "input/guidelines/transform_translation_animator.h"
#include "platform/core/enum_names.h"
#include "platform/render/render_hooks.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::input {
namespace {

constexpr float kTutorialFirstPhaseSeconds = 4;
constexpr float kSmallCardSeconds = 0.8f;

struct Registered {
  Ref<ExperienceGuidelinesController> instance;
};

}  // namespace

bool ExperienceGuidelinesController::HasInstance() { return static_cast<bool>(ProcessState<Registered>().instance); }

Ref<ExperienceGuidelinesController> ExperienceGuidelinesController::GetInstance() {
  if (!HasInstance()) Log::Error("ExperienceGuidelinesController: No instance created");
  return ProcessState<Registered>().instance;
}

void ExperienceGuidelinesController::OnCreate() {
  // A later copy leaves before it registers or subscribes to anything, so the first instance stays
  // the one in use.
  if (HasInstance()) return Object().DestroyNow();
  ProcessState<Registered>().instance = this;
  // The template's own values are read once, before any card changes them. Mirroring and title
  // sizing start from these, so their changes do not add up from card to card.
  modelsPosition_ = modelsContainer->LocalPosition();
  modelsAngles_ = modelsContainer->LocalEulerAngles();
  titleSize_ = title->fontSize;
  titleLines_ = title->maxLines;
  Scene::KeepAcrossLoads(Object());
  if (const auto navigation = app::NavigationManager::Instance()) {
    // The provider found in one level is dropped when the next has loaded, and ShowCameraFeed then
    // looks for a new one.
    Keep(navigation->OnLevelLoaded([this](catalog::GameExperienceLevel&) { frameProvider_ = nullptr; }));
  }
  // The outline of the framing that a level asks for is painted while that level loads, not when its card shows.
  Keep(RenderHooks::Get().warmUp.Add([this](const SceneObject& root) {
    const auto judge = root.FindInChildren<PosePresenceAggregator>(Inactive::Include);
    const auto pictures =
        judge ? std::ranges::find(cameraImages, judge->cardGuidelineType, &CameraGuidelineImageType::type)
              : cameraImages.end();
    // Covers both a level without a judge and a guideline type that has no pictures.
    if (pictures == cameraImages.end()) return;
    for (const Sprite* picture : {&pictures->image, &pictures->imageActive})
      if (picture->texture) picture->texture->Prepare();
  }));
  Object().SetActive(false);
}

void ExperienceGuidelinesController::OnFrame() {
  FitBesideKeptControls();  // They move when the screen turns.
  FitCornerTitle();
  ShowCameraProblem();
  // Negative means that no countdown runs. With a duration of 1 and frames of 0.5 s the count goes
  // 0.5, 0, -0.5, and the card leaves on the third frame; Exit then sets it back to -1.
  if (needToHideIn_ < 0) return;
  needToHideIn_ -= Time::Delta();
  if (needToHideIn_ < 0) Exit(true, false, nullptr);
}

void ExperienceGuidelinesController::ShowInstruction(GuidelineType type, float duration, bool showProgress,
                                                     bool mirrorAnimation, GuidelineAppearanceMode appearanceMode,
                                                     GuidelineCardSize cardSize, GuidelineStyle cardStyle,
                                                     bool isTutorial) {
  Log::Info("ShowInstruction {}", EnumName(type));
  MirrorModels(mirrorAnimation);
  Object().SetActive(true);

  const auto card = std::ranges::find(data, type, &InstructionData::type);
  // Returns before the model, texts and countdown are touched, so a card that is already up keeps
  // them.
  if (card == data.end() || !card->prefab) {
    lastCardName_.clear();
    lastCardShowsCamera_ = false;
    return Log::Error("ExperienceGuidelinesController: Card {} not registered.", EnumName(type));
  }
  progress->Object().SetActive(false);  // The bar empties as it appears, so no card inherits the last one's progress.
  progress->Object().SetActive(showProgress && !isTutorial);
  isTutorialMode_ = isTutorial;

  auto& model =
      Instantiate(card->prefab, {.parent = modelsContainer.Get(), .name = card->name}).Get<ExperienceGuideline>();
  lastCardName_ = card->name;
  lastCardShowsCamera_ = model.showCameraFeed;
  // Listeners get the mode that was asked for. AnimateIn may still change it, and the hidden
  // notification carries the changed one.
  onInstructionShowed.Notify(lastCardShowsCamera_ || isTutorialMode_, appearanceMode);
  isShowing_ = isShowingSyncState_ = true;
  Log::Info("ShowInstruction ... {}", lastCardName_);

  // Must come before ShowCameraFeed below. It gives the frame provider its own image back;
  // otherwise the card's image would be remembered as the one to restore.
  HideCameraFeed();
  RemovePicture();
  if (model_) model_->DestroyObject();
  model_ = model;
  // Set ahead of SetInfoText and AnimateIn, which both depend on the size.
  cardSize_ = cardSize;
  appearanceMode_ = appearanceMode;
  cardStyle_ = cardStyle;
  SetTitleText(model.guidelineTitle);
  SetInfoText(model.guidelineInfo);
  AnimateIn();
  // Whoever waits for the card that was just cut short must not wait for ever.
  if (!exitCallbacks_.empty()) DelayedCall(*this, 0, [this] { RunExitCallbacks(); }).WithUnscaledTime();

  // Undoes the small model of an earlier tutorial card, and brings the model's image back after a
  // picture.
  ShowLargeModel(true);
  secondPhase_.Kill();
  pendingTutorial_ = isTutorial;
  // Counts from the start of the card, first phase included: a tutorial of 10 s has about 6 s left
  // for the camera picture, and one shorter than 4 s leaves before its second phase.
  needToHideIn_ = duration;
  if (isTutorial) {
    secondPhase_ = DelayedCall(*this, kTutorialFirstPhaseSeconds, [this] { StartTutorialSecondPhase(); });
    smallCardBackground->ResetState();
    smallCardCharacter->ResetState();
  } else if (model.showCameraFeed) {
    ShowCameraFeed();
  }
}

void ExperienceGuidelinesController::HideInstructions(bool animate, bool fillBarBeforeHidingCard,
                                                      std::function<void()> onHideCompeleted) {
  Log::Info("HideInstructions ... {}", lastCardName_);
  // When no card is showing, Exit returns at once and the callback is not kept.
  Exit(animate, fillBarBeforeHidingCard, std::move(onHideCompeleted));
}

// Computes from the stored pose and not the current one, so mirroring twice does not flip back. A
// stored x of 3 and y angle of 30 become -3 and -30 when mirrored.
void ExperienceGuidelinesController::MirrorModels(bool mirrored) {
  const float sign = mirrored ? -1 : 1;
  modelsContainer->SetLocalScale({sign, 1, 1})
      .SetLocalEulerAngles(modelsAngles_.WithY(sign * modelsAngles_.y))
      .SetLocalPosition(modelsPosition_.WithX(sign * modelsPosition_.x));
}

void ExperienceGuidelinesController::SetTitleText(std::string_view stringKey) {
  if (!stringKey.empty()) catalog::LocalizedTMPExtension::LocalizeTMP(title, stringKey);
  title->Object().SetActive(!stringKey.empty());
  // Otherwise the return of camera frames would switch on a title that was hidden here for its
  // empty key.
  titleHeldBack_ = false;
}

void ExperienceGuidelinesController::SetInfoText(std::string_view stringKey) {
  // Reads the size of the current card, so a call during a smaller card hides the info whatever
  // the key.
  const bool shown = !stringKey.empty() && cardSize_ == GuidelineCardSize::FullScreen;
  if (shown) catalog::LocalizedTMPExtension::LocalizeTMP(info, stringKey);
  info->Object().SetActive(shown);
  infoWrapper->SetActive(shown);
}

void ExperienceGuidelinesController::ShowPicture(const Template& picture) {
  RemovePicture();
  if (!picture || !picturePlace) return;
  Instantiate(picture, {.parent = picturePlace.Get(), .name = "Picture"});
  // RemovePicture does not undo this; the next card does, through ShowLargeModel.
  characterRawImage->Object().SetActive(false);
}

void ExperienceGuidelinesController::RemovePicture() {
  if (picturePlace) picturePlace->DestroyChildren();
}

void ExperienceGuidelinesController::StartFillingProgressBar(float fillAmount) {
  // Still true while an exit runs, so the bar can be updated until the card is gone.
  if (!isShowing_) return;
  progress->Object().SetActive(cardSize_ == GuidelineCardSize::FullScreen);
  infoWrapper->SetActive(false);
  progress->SetFillPercentage(fillAmount);
}

float ExperienceGuidelinesController::GetFillValue() const { return progress->GetFillValue(); }

void ExperienceGuidelinesController::ShowLargeModel(bool large) {
  characterRawImage->Object().SetActive(large);
  smallCharacterRawImage->Object().SetActive(!large);
  smallCardBackground->Object().SetActive(!large);
}

void ExperienceGuidelinesController::StartTutorialSecondPhase() {
  if (!isTutorialMode_) return;
  // From here on ShouldIgnoreMotion is false and the player's movement counts.
  pendingTutorial_ = false;
  ShowCameraFeed();
  ShowLargeModel(false);
  for (const auto& animator : {smallCardBackground, smallCardCharacter}) {
    // Puts both parts back to their start before they move in together.
    animator->ResetState();
    animator->Animate(kSmallCardSeconds);
  }
  // Has to follow ShowCameraFeed, which switches both outlines on; this phase shows the camera
  // picture without them.
  cameraGuidelineActive->Object().SetActive(false);
  cameraGuidelineInActive->Object().SetActive(false);
}

}  // namespace orvessa::input
