/*
 * Runs a gallery in which a digit key swaps one yard of props for another. Open destroys the
 * current stage and builds a new one with its own hero, cameras and caption, so health, points and
 * changed settings do not carry over. The references to hero and caption point into that stage and
 * are replaced along with it. The frame update reads the keys first and then writes the hero's
 * state into the caption.
 */
#include "content/labs/props/prop_gallery.h"

#include <fmt/format.h>

#include "content/labs/props/yards.h"
#include "content/level/level_cameras.h"
#include "content/player/player_template.h"
#include "content/props/effects.h"
#include "platform/device/input.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene_loader.h"
#include "player/core/player_events_tracking_system.h"
#include "world/objects/effects.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::content {

namespace {

// The title is kept as a bare pointer by the gallery, so it must be a literal or live as long.
struct Yard {
  Key key;
  const char* title;
  void (*build)(SceneObject& root, yards::Hero& hero);
};

constexpr Yard kYards[] = {
    {Key::Digit1, "1 Pick-ups", yards::PickUps},
    {Key::Digit2, "2 Hover course", yards::Course},
    {Key::Digit3, "3 Islands (Space glides)", yards::Islands},
    {Key::Digit4, "4 Tower and wall (F grips)", yards::Climbing},
    {Key::Digit5, "5 Switches", yards::Switches},
    {Key::Digit6, "6 Hazards", yards::Hazards},
    {Key::Digit7, "7 Lifts", yards::Lifts},
    {Key::Digit8, "8 Lanes", yards::Lanes},
    {Key::Digit9, "9 Cut-scenes", yards::CutScenes},
    {Key::Digit0, "0 Mirror (comma, period, page keys)", yards::Mirror},
};

/// Builds the chosen yard anew, with a fresh hero, and tells how the hero fares.
class Gallery : public Component {
 private:
  void OnFirstFrame() override { Open(kYards[0]); }

  void OnFrame() override {
    for (const Yard& yard : kYards) {
      // The key of the yard on show works too, and starts that yard afresh.
      if (Input::WentDown(yard.key)) Open(yard);
    }
    if (Input::WentDown(Key::Enter)) SetOffEffects();
    // Written after the keys are handled, so a newly opened yard gets its caption in the same
    // frame. The fills are shares, so 0.5 shows as 50.
    caption_->content.text =
        fmt::format("{}    health {:.0f}  stamina {:.0f}  points {}", title_, 100 * hero_->healthController->GetFill(),
                    100 * hero_->staminaController->GetFill(), hero_->GetPoints());
  }

  void Open(const Yard& yard) {
    // The old stage goes at once, so two heroes and two sets of cameras never stand side by side.
    // On the first call there is no stage yet.
    if (stage_) stage_->DestroyNow();
    title_ = yard.title;
    stage_ = Instantiate(
        [&](SceneObject& stage) {
          stage.Add<player::PlayerEventsTrackingSystem>();
          auto& cameras = AddCameraController(stage);
          hero_ = AddPlayer(stage);
          // The views need both the camera controller and the hero's follow target, so they come
          // after both.
          AddPlayerViews(cameras, *hero_->playerGroundBehaviour.followTarget);
          // The caption hangs from the camera's object, 1 ahead and 0.46 up, and so stays in place
          // on the screen.
          caption_ =
              cameras.cameraBrain->Object().AddChild("Caption", {0, 0.46f, 1}).Add<TextRenderer>({.size = 0.04f});
          caption_->tint = Color::Hex(0x1B2240);
          yard.build(stage.AddChild("Yard"), *hero_);
        },
        &Object());
  }

  void SetOffEffects() const {
    float x = -6;
    for (const Template& effect :
         {SparkleBurst(Color::Hex(0x30B8FF)), Explosion(), Confetti(), Splash(Color::Hex(0xFF6A20)), SmokePuff()}) {
      // The exchange returns the old x and then steps it, which puts the five effects at -6, -3,
      // 0, 3 and 6. The points are in the hero's space, so the row appears 5 ahead whichever way
      // the hero faces.
      world::SpawnEffect(effect, hero_->Object().TransformPoint({std::exchange(x, x + 3), 2, 5}));
    }
  }

  const char* title_ = "";
  Ref<SceneObject> stage_;
  Ref<yards::Hero> hero_;
  Ref<TextRenderer> caption_;
};

}  // namespace

void RegisterPropGallery() {
  SceneLoader::Register("Scenes/PropGallery", [](SceneObject& root) {
    Device::SetOrientation(Orientation::LandscapeLeft);
    AddSkyAndSun(root, Sky::Day());
    root.Add<Gallery>();
  });
}

}  // namespace orvessa::content
