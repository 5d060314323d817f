/*
 * Builds the in-level settings under the level root: one overlay canvas that holds the pause and
 * exit buttons, a dimmer with its own close button, and a card of switches and buttons. Almost all
 * of the code creates objects and stores them in the fields of `MiniGameSettings`, which is left
 * to open the panel and react to it. The one click handled here is that of the corner close
 * button, and it is passed on to the same component.
 */
#include "content/hud/hud_templates.h"

namespace orvessa::content {
namespace {

constexpr float kBlockWidth = 680;
constexpr float kSwitchLabelSize = 52;

// The start value goes in through `SetOnSilently`, after the switch is complete. Music, sounds and
// voice start on, the camera off.
Toggle& AddSetting(SceneObject& block, const char* key, const char* icon, bool on) {
  Toggle& toggle = AddSwitch(block, key);
  LabelOf(toggle).fontSize = kSwitchLabelSize;
  AddIconTile(toggle, icon).Object().Parent()->SetSiblingIndex(0);
  toggle.SetOnSilently(on);
  return toggle;
}

void AddPanel(level::MiniGameSettings& settings, SceneObject& canvas) {
  SceneObject& panel = AddCard(canvas, {.name = "Panel", .gap = 16, .padding = Insets::All(56)});
  panel.Get<Image>().cornerRadius = 64;
  Float(panel, Alignment::Center);
  settings.SettingsPanel = panel;
  AddLabel(panel, "hud_paused", Theme::kDisplay.Centered());
  SceneObject& blocks = AddSplit(panel, kBlockWidth, {.gap = 56});

  SceneObject& switches = AddColumn(blocks, {.gap = 0});
  settings.BackgroundMusic = AddSetting(switches, "hud_music", "music-note", true);
  settings.SFX = AddSetting(switches, "hud_sounds", "volume-high", true);
  settings.VoiceOvers = AddSetting(switches, "hud_voice", "voice", true);
  settings.OpenCamera = AddSetting(switches, "hud_camera", "video", false);

  SceneObject& buttons = AddColumn(blocks, {.gap = 24});
  buttons.Get<VerticalLayoutGroup>().childAlignment = Alignment::Center;
  settings.CloseButton = AddButton(buttons, "hud_resume", {.icon = "play", .name = "Resume"});
  settings.CloseCameraButton =
      AddButton(buttons, "hud_hide_camera", {.kind = ButtonKind::Secondary, .icon = "video-off"});
  // The switch takes an object from the other column as its mark, so this line must follow the
  // creation of both; before that, one of the two references would still be empty.
  settings.OpenCamera->onMark = settings.CloseCameraButton->Object();
  settings.QuitGameButton =
      AddButton(buttons, "hud_quit", {.kind = ButtonKind::Danger, .icon = "exit-to-app", .name = "Quit"});
}

/// While the panel is open, the corner button does what "Resume" does.
class CornerCloses final : public Component {
 public:
  Ref<level::MiniGameSettings> settings;

 private:
  // The handler reads `settings` at the click and not here, so the field may be assigned after the
  // component has been added, as `AddLevelSettings` does.
  void OnCreate() override {
    Keep(Object().Get<Button>().onClick.Add([this] { settings->CloseSettings(); }));
  }
};

}  // namespace

level::MiniGameSettings& AddLevelSettings(SceneObject& levelRoot) {
  // Shared by the pause button and the close button of the dimmer, so that both stand at the same
  // spot and the pointer need not move between opening and closing.
  constexpr Vector2 kCorner{-Theme::kGap, -Theme::kGap};
  auto& settings = levelRoot.AddChild("Settings").Add<level::MiniGameSettings>();
  SceneObject& canvas = AddOverlay(settings.Object(), "Canvas", kLevelSettingsOrder);
  settings.TopLevelCanvas = canvas;

  settings.PresentButton = AddIconButton(canvas, "pause", ButtonKind::Overlay, "Pause");
  Float(*settings.PresentButton, Alignment::TopRight, kCorner);
  settings.openBtnImage = IconOf(*settings.PresentButton);
  settings.QuitGameButtonTop = AddIconButton(canvas, "exit-to-app", ButtonKind::Overlay, "Exit");
  // One button height and 16 more below the pause button, so the two do not overlap.
  Float(*settings.QuitGameButtonTop, Alignment::TopRight, kCorner - Vector2{0, Theme::kTouchSize + 16});
  settings.QuitGameButtonTop->Object().SetActive(false);

  settings.bgImage = AddUiChild(canvas, "Dimmer").Add<Image>();
  settings.bgImage->color = Theme::kScrim;
  Cover(*settings.bgImage);
  Button& corner = AddIconButton(*settings.bgImage, "close", ButtonKind::Surface, "Close");
  Float(corner, Alignment::TopRight, kCorner);
  corner.Object().Add<CornerCloses>().settings = settings;
  settings.closeBtnImage = IconOf(corner);
  settings.closeBtnImage->SetAlpha(0);

  AddPanel(settings, canvas);
  // `AddPanel` creates this button, so it can be switched off only after that call.
  settings.CloseButton->Object().SetActive(false);
  return settings;
}

}  // namespace orvessa::content
