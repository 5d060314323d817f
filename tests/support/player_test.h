#pragma once

#include "content/audio/sound_effects.h"
#include "content/player/player_template.h"
#include "platform/device/input.h"
#include "player/core/player_events.h"
#include "support/physics_fixtures.h"
#include "support/scene_test.h"

namespace orvessa::test {

/// The real player and an event bus, in a scene that the test furnishes. Link `orvessa_content`.
template <class Base = SceneTest>
class PlayerTest : public Base {
 protected:
  PlayerTest() {
    content::RegisterSoundEffects();
    Scene::Create("Bus").Add<player::PlayerEventsTrackingSystem>();
  }

  /// Creates the player, and waits out the second for which it starts disabled.
  player::PlayerCharacterController& Spawn(Vector3 position = {}) {
    hero = Instantiate(content::BuildPlayer, position, {}).template Get<player::PlayerCharacterController>();
    Base::RunFor(1.2);
    return *hero;
  }
  player::PlayerGroundBehaviour& Ground() const { return hero->playerGroundBehaviour; }
  Vector3 Position() const { return hero->Object().Position(); }

  static void Press(Key key) { Input::Push(KeyEvent{key, true}); }
  static void Release(Key key) { Input::Push(KeyEvent{key, false}); }
  static void Hold(Key key, double seconds) {
    Press(key);
    Base::RunFor(seconds);
    Release(key);
  }

  /// From now on, notes these events in `events` by their debug text; those of one frame in the order named here.
  template <class... Events>
  void Watch() {
    watch_ = FrameLoop::AddSystem(FramePhase::AfterFrameHooks, [this] { (Note<Events>(), ...); });
  }

  Ref<player::PlayerCharacterController> hero;
  std::vector<std::string> events;

 private:
  template <class Event>
  void Note() {
    if (const auto* event = player::PlayerEventsTrackingSystem::GetEvent<Event>()) events.push_back(GetInfo(*event));
  }

  Subscription watch_;
};

}  // namespace orvessa::test
