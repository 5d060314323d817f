#pragma once

#include "player/vehicles/driveable_behaviour.h"
#include "requirements/racing/network_manager.h"
#include "requirements/racing/race_setup.h"
#include "requirements/requirement.h"
#include "world/builders/hover_course/race.h"

namespace orvessa {
class Text;
}

namespace orvessa::player {
class HoverbikeController;
class PlayerCharacterController;
}  // namespace orvessa::player

namespace orvessa::requirements {

/// The racer of another peer, as this one sees it: it sits on its bike and carries the race data that its own peer
/// publishes.
class RemoteRacerDriver : public Component, public player::IPlayerController, public player::CanDrive {
 public:
  player::PlayerTags tags;

  SceneObject& GetTransform() const override { return Object(); }
  Ref<Animator> GetAnimator() const override { return {}; }
  player::PlayerTags& GetTagsObject() override { return tags; }
  bool MountDrivable(player::DriveableBehaviour&) override { return true; }
  bool DismountDrivable(player::DriveableBehaviour&) override { return false; }
  Ref<player::IPlayerController> GetPlayer() override { return Ref<player::IPlayerController>(*this); }
};

/// On each bike of an online race. The peer that rides it publishes where it is and how far it has come; the others
/// follow it smoothly and copy its race data.
class OnlineRacer : public Component {
 public:
  static constexpr float kPublishInterval = 1.0f / 15;

  multiplayer::PlayerId player = 0;
  bool isLocal = false;

  int Laps() const { return laps_; }
  int Checkpoint() const { return checkpoint_; }
  bool IsFinished() const { return finished_; }
  /// Seconds from the start to the finish, on the rider's own clock.
  float FinishTime() const { return finishTime_; }
  /// The local rider's race: the finish is timed from here.
  void StartRace() { raceClock_ = 0; }

 private:
  void OnFrame() override;
  void Publish(NetworkedObject& networked);
  void Follow(NetworkedObject& networked);

  int laps_ = 0, checkpoint_ = 0;
  bool finished_ = false;
  float finishTime_ = 0;
  float raceClock_ = -1;  ///< Negative before the start.
  float sincePublished_ = 0;
};

/// Matchmaking, then the racers of every peer: the local player rides the bike spawned for it, the others' bikes
/// follow their riders.
class OnlineRaceManager : public NetworkManager {
 public:
  Ref<SceneObject> racersContainer;
  Ref<player::PlayerCharacterController> localPlayer;
  Ref<world::RaceStartLine> startLine;
  int raceLaps = 1;
  int checkpointCount = 0;
  /// Optional: handed the clips of the local rider's bike, its children "FirstPlaceClip" and "OtherPlaceClip".
  Ref<PlayEndRaceTimeLine> endRaceClip;

  /// The local rider's bike; empty until it has been spawned here.
  Ref<player::HoverbikeController> LocalBike() const { return localBike_; }

  void OnRacerSpawned(multiplayer::PlayerId player, SceneObject& racer) override;

 private:
  Ref<player::HoverbikeController> localBike_;
};

/// Waits for the room to be ready, counts every peer down to the start, and ranks the racers of every peer alike:
/// finishers by their own finish times, the others by laps and checkpoints, ties by player. Met once every racer
/// still in the race has finished; a peer that leaves leaves the race.
class OnlineRaceMonitor : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  Ref<OnlineRaceManager> manager;
  Ref<Text> matchmakingLabel;          ///< Optional: "MATCHMAKING.. 1/8", and the time left from the second player on.
  Ref<SceneObject> matchmakingBanner;  ///< Optional: what the label stands on, hidden with it.
  float countdown = 3;
  /// Points by final place.
  std::vector<int> scoreByPlace{300, 200, 120, 80, 50, 30, 20, 10};

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return isMet_; }
  void OnEnd() override;

  /// 1 for the first; 0 before the race.
  int LocalPlace() const { return localPlace_; }
  bool HasStarted() const { return started_; }

 private:
  std::vector<Ref<OnlineRacer>> Ranked() const;
  void ShowMatchmaking() const;
  void HideMatchmaking();

  float startsIn_ = -1;
  bool started_ = false, isMet_ = false;
  int localPlace_ = 0;
  float raceTime_ = 0;
};

}  // namespace orvessa::requirements
