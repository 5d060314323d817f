#pragma once

#include "catalog/audio/audio_localization_manager.h"
#include "content/audio/audio_content.h"
#include "content/audio/sound_effects.h"
#include "content/guidelines/guideline_content.h"
#include "content/hud/level_ui.h"
#include "content/player/player_template.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/motion/motion_input.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/core/mission_builder.h"
#include "missions/feedback/feedback_controller.h"
#include "platform/audio/audio_clips.h"
#include "platform/device/input.h"
#include "support/level_test.h"
#include "support/physics_fixtures.h"

namespace orvessa::test {

/// A motion input that the test sets by hand.
struct HandSetInput : input::MotionInputProvider {
  bool onGoing = false, pulse = false;
  float value = 0;

  void Update() override {}
  bool GetOnGoing() const override { return onGoing; }
  bool GetPulse() const override { return pulse; }
  float GetValue() const override { return value; }
};

/// Met when the test says so.
struct Gate : missions::ObjectiveRequirement {
  bool isOpen = false;
  bool IsMet() override { return isOpen; }
};

/// Plays a script in a level with the real player, HUD and cards, on a floor. The motion input "Test" is `motion`, and
/// the voice-overs "a", "b" and "c" last two seconds. Link `orvessa_content` and `orvessa_simulator`.
class MissionTest : public LevelTest {
 protected:
  MissionTest() {
    content::RegisterSoundEffects();
    for (const char* key : {"a", "b", "c"}) {
      const auto clip = clips_[key] = std::make_shared<AudioClip>(2.0f, [] { return Waveform{}; });
      AudioClips::Register(fmt::format("quarn/voiceover/{}.mp3", key), [clip] { return clip; });
    }
    Instantiate(content::AddAudioManagers);
    Instantiate(content::BuildGuidelineScreen);
  }

  /// Returns in the frame in which the mission has started, with the status Gameplay.
  void Play(std::function<void(missions::MissionBuilder&)> write, app::LevelParameters parameters = {}) {
    levelTemplate = [this, write](SceneObject& root) {
      BuildMinimalLevel(root);
      root.Add<missions::FeedbackController>();
      root.Add<input::MotionInput>().assignedInputs = {{.key = "Test", .inputs = {motion}}};
      root.AddChild("Floor", {0, -0.5f, 0}).Add<BoxCollider>({.size = {50, 1, 50}});
      hero = content::AddPlayer(root);
      content::AddLevelUi(root, *hero, {.shapeSequence = true});
      missions::MissionBuilder script(root, "Script");
      mission = script.GetMission();
      mission->levelStatus = level::LevelStatus::Gameplay;
      write(script);
    };
    StartLevel({.parameterOverrides = std::move(parameters)});
    ASSERT_TRUE(RunUntil([this] { return mission->CurrentState() != missions::Mission::State::Start; }, 1));
  }

  static level::HUDController& Hud() { return *level::HUDController::Instance(); }
  static input::ExperienceGuidelinesController& Cards() {
    return *input::ExperienceGuidelinesController::GetInstance();
  }
  /// Whether the HUD shows, the player reacts and the level's own metrics are current; these must agree.
  bool GameRuns() const {
    EXPECT_EQ(Hud().Object().Get<CanvasGroup>().alpha == 1, hero->IsEnabled());
    EXPECT_EQ(!Gatherer().IsStashed(), hero->IsEnabled());
    return hero->IsEnabled();
  }
  /// The key of the voice-over being spoken; empty in silence.
  std::string Speaking() const {
    const auto speaker = catalog::AudioLocalizationManager::Instance();
    for (const auto& [key, clip] : clips_) {
      if (speaker->IsPlayingVO() && speaker->sourceVO->clip == clip) return key;
    }
    return "";
  }

  Ref<player::PlayerCharacterController> hero;
  Ref<missions::Mission> mission;
  std::shared_ptr<HandSetInput> motion = std::make_shared<HandSetInput>();

 private:
  std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace orvessa::test
