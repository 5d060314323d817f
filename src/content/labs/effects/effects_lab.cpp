/*
 * Builds a scene in which a comet, a beacon and a greeting card are driven from on-screen
 * controls. BuildEffectsLab makes the stage first, since the sliders, the tag and the cheer take
 * their targets from the EffectsStage that it returns. Two sliders write the comet's speed and
 * size to its components, one button plays the beacon's feedbacks and another shows or hides the
 * card. The callbacks hold their own Refs, so they do not depend on the local stage struct, which
 * is gone once the scene is built.
 */
#include "content/labs/effects/effects_lab.h"

#include "content/audio/sound_effects.h"
#include "content/hud/hud_parts.h"
#include "content/hud/tuning_panel.h"
#include "content/labs/effects/stage.h"
#include "level/audio/audio_manager_effect_invoker.h"
#include "level/audio/localized_audio_players.h"
#include "level/audio/mixer_routing.h"
#include "level/debug/time_speed_controller.h"
#include "level/effects/custom_feedbacks.h"
#include "level/effects/sound_utilities.h"
#include "level/placement/creation_arrangers.h"
#include "level/ui/hud/fps_label.h"
#include "level/ui/settings/configuration_parameter.h"
#include "level/ui/widgets/button_click_fx.h"
#include "level/ui/widgets/initial_state.h"
#include "level/ui/widgets/ui_anchors.h"
#include "platform/audio/sound_feedback.h"
#include "platform/core/number_text.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::content {
namespace {

/// A slider for one number of the stage.
class StageParameter final : public level::ConfigurationParameter {
 public:
  // These fields, like the controller, are filled in after Add has returned the component, so
  // SetInitialValue must not run before AddSliders is done with it.
  float initial = 0;
  Ref<Text> shown;
  std::function<void(float)> apply;

 private:
  void SetInitialValue() override {
    controller->SetValue(initial);
    // The text is read back from the controller, so it shows the value that the slider holds
    // rather than the one asked for.
    shown->SetText(FixedText(controller->GetValue(), 1));
  }
  void OnValueChanged(float value) override {
    shown->SetText(FixedText(value, 1));
    apply(value);
  }
};

void AddSliders(SceneObject& lab, const EffectsStage& stage) {
  SceneObject& list = AddTuningPanel(lab);
  const auto add = [&list](const char* key, float initial, float max, std::function<void(float)> apply) {
    const TuningRow row = AddTuningRow(list, key, 0, max);
    auto& parameter = row.root.Add<StageParameter>();
    parameter.controller = row.slider.Object().Add<level::ConfigurationParameterUIController>();
    parameter.titleTMP = row.title;
    parameter.titleKey = key;
    parameter.shown = row.value;
    parameter.initial = initial;
    parameter.apply = std::move(apply);
  };
  // The slider starts at the speed that AddComet sets, 4. Its end, 10, is also the maxSpeed of the
  // comet's hum, so the two limits belong together.
  add("effects_lab_speed", stage.comet->speed, 10, [comet = stage.comet](float speed) { comet->speed = speed; });
  // A change starts a new scaling of half a second: 2 on the slider aims for a scale of 2 on all
  // three axes. The initial 1 matches the targetScale that AddComet sets.
  add("effects_lab_size", 1, 4, [size = stage.cometSize](float scale) { size->Restart(Vector3::One() * scale, 0.5f); });
}

/// A name that stays over the comet, with a mark pinned to its corner.
Image& AddCometTag(SceneObject& canvas, const EffectsStage& stage) {
  Image& tag = AddShape(canvas, "Tag", kGlass, {260, 88});
  Cover(AddLabel(tag, "effects_lab_comet", kHudText.Sized(48)));
  auto& following = canvas.Add<level::AttachUITo3dObject>();
  following.uiElement = RectOf(tag);
  following.trackedObject = stage.comet->Object();
  following.camera = stage.camera;
  following.offset = {0, 120};
  tag.Object().Add<CanvasGroup>().alpha = 0;
  tag.Object().Add<level::ShowOnAwake>().visible = true;
  // The button row is already a child of the canvas by now, so the tag has to be moved to the
  // front of the order.
  tag.Object().Add<level::OrderInParent>().index = 0;  // Behind the buttons.

  // The mark is the tag's sibling, not its child, so the tag's CanvasGroup does not fade it and
  // its place has to come from the anchor.
  Image& mark = AddIcon(canvas, "star-outline", Theme::kStar);
  mark.Object().Add<level::AnchorToOtherUI>().other = RectOf(tag);
  return mark;
}

/// One feedback of each of the game's own kinds.
FeedbackPlayer& AddCheer(SceneObject& beacon, Image& mark) {
  level::MMF_Animation_Fade hop;
  // Must match the "Hop" state that AddBeacon gives the animator on this same object.
  hop.parameterName = "Hop";
  level::MMF_Image_Sprite fillStar;
  // The mark was made with the outlined star; this feedback swaps in the full one.
  fillStar.boundImage = mark;
  fillStar.sprite = Sprite::Icon("star");
  level::MMF_Localized_Audio praise;
  praise.soundPath = {"script/well_done", "script/great"};
  level::MMF_Standard_SFX rattle;
  rattle.sounds = {catalog::SfxEffect::UI_BUTTON_RATTLE};
  beacon.Add<level::FixMMFSounds>();
  return beacon.Add<FeedbackPlayer>().Add(hop).Add(fillStar).Add(praise).Add(rattle).Add(
      SoundFeedback(Sfx("game/jump")));
}

/// A card that chimes and speaks each time that it appears.
SceneObject& AddGreeting(SceneObject& canvas) {
  SceneObject& card = AddHudCard(canvas, "Greeting", {0, -420});
  AddLabel(card, "effects_lab_hello", kHudText);
  card.Add<AudioSource>();
  auto& chime = card.Add<level::RandomAudioPicker>();
  chime.clips = {Sfx("game/collect"), Sfx("game/correct")};
  chime.playOnAwake = true;
  card.Add<level::PlayRandomLocalizedAudioClipComponent>().paths = {"script/great", "script/thats_it"};
  // Hidden at first, so the first press of the greet button shows the card and the second hides
  // it.
  card.SetActive(false);
  return card;
}

void AddAction(SceneObject& row, const char* key, const char* icon, std::function<void()> action) {
  Button& button = AddButton(row, key, {.kind = ButtonKind::Surface, .icon = icon});
  button.Object().Add<level::ButtonClickFx>();
  button.Keep(button.onClick.Add(std::move(action)));
}

void BuildEffectsLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("EffectsLab");
  lab.Add<level::FPSLabel>();
  lab.Add<level::TimeSpeedController>();
  lab.Add<level::PlayLocalizedAudioClipComponent>().path = "focus/lets_go";
  auto& fanfare = lab.Add<level::AudioManagerEffectInvoker>();
  fanfare.clips = {Sfx("game/teleport")};
  fanfare.activation = level::ActivationFlag::Awake;

  const EffectsStage stage = AddEffectsStage(lab);
  AddSliders(lab, stage);
  SceneObject& canvas = AddOverlay(lab, "Controls", kHudOrder);
  SceneObject& actions = AddRow(canvas, {.name = "Actions"});
  Float(actions, Alignment::Bottom, {0, Theme::kMargin});
  // The row is switched off here and is the target of the canvas's ToggleObjectsOnAwake, so change
  // these two steps together.
  actions.SetActive(false);
  canvas.Add<level::ToggleObjectsOnAwake>().entries = {{.target = actions}};

  const Ref cheer = AddCheer(*stage.beacon, AddCometTag(canvas, stage));
  AddAction(actions, "effects_lab_cheer", "star", [cheer] { cheer->PlayFeedbacks(); });
  const Ref greeting = AddGreeting(canvas);
  AddAction(actions, "effects_lab_greet", "voice", [greeting] { greeting->SetActive(!greeting->IsActiveSelf()); });
}

}  // namespace

void RegisterEffectsLab() { SceneLoader::Register("Scenes/EffectsLab", BuildEffectsLab); }

}  // namespace orvessa::content
