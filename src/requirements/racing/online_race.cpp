/*
 * Gives each bike of an online race a single writer: the peer that rides it publishes pose, laps,
 * checkpoint and finish as networked values, and the other peers copy them onto their own instance
 * of the bike. OnRacerSpawned decides which side a bike is on and seats either the local player or
 * a proxy rider that carries race data. The monitor waits for readiness, counts down, starts the
 * local racer's clock, and then ranks the racers each frame from the fields that publishing and
 * following keep current.
 */
#include "requirements/racing/online_race.h"

#include <algorithm>
#include <cmath>

#include "level/session/level_tags.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/text.h"
#include "player/core/player_character_controller.h"
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/racing/game_controller.h"
#include "world/scene/mini_map.h"

namespace orvessa::requirements {

using level::HUDController;
using level::LevelTags;
using player::RaceLapsData;

namespace {

/// How far the others' bikes close in on where their riders say they are, per second.
constexpr float kFollowRate = 10;

// Null stands both for a bike without a rider and for a rider without race data, so callers test
// one pointer.
RaceLapsData* LapsOf(const Ref<player::IPlayerController>& driver) {
  return driver ? driver->GetTag<RaceLapsData>() : nullptr;
}

}  // namespace

// OnlineRacer

void OnlineRacer::OnFrame() {
  const auto networked = Object().Find<NetworkedObject>();
  if (!networked || !networked->IsSpawned()) return;
  isLocal ? Publish(*networked) : Follow(*networked);
}

void OnlineRacer::Publish(NetworkedObject& networked) {
  const auto bike = Object().Find<player::HoverbikeController>();
  auto* laps = bike ? LapsOf(bike->GetPlayer()) : nullptr;
  // The clock stays at -1 until StartRace sets it to 0, and only then does it run.
  if (raceClock_ >= 0) raceClock_ += Time::Delta();
  if (laps) {
    laps_ = laps->laps;
    checkpoint_ = laps->checkpoint;
    // Latches the finish once: with 3 laps required, reaching lap 3 at 92.4 s fixes finishTime_ at
    // 92.4 although the clock runs on. Laps reached before the start do not count as a finish.
    if (!finished_ && raceClock_ >= 0 && laps_ >= laps->requiredLaps) {
      finished_ = true;
      finishTime_ = raceClock_;
      laps->isFinsihed = true;
      laps->time = raceClock_;
      bike->GetPlayer()->AddTag(player::UseAutoPilotData{.time = 5});
    }
  }
  // Progress is read above this check, so a finish is timed in its own frame even while authority
  // is still pending. The request is repeated each frame until it is granted.
  if (!networked.HasStateAuthority()) {
    networked.RequestStateAuthority();
    return;
  }
  sincePublished_ += Time::Delta();
  // Resetting to zero drops the surplus: with frames of 0.02 s the values go out every fourth
  // frame, at 0.08 s, a little slower than the nominal 15 times a second.
  if (sincePublished_ < kPublishInterval) return;
  sincePublished_ = 0;
  const SceneObject& body = Object();
  // Position and yaw only, in this order. Follow ignores a pose that does not have exactly four
  // values, so both ends must change together.
  networked.Set("pose",
                std::vector<float>{body.Position().x, body.Position().y, body.Position().z, body.EulerAngles().y});
  networked.Set("laps", std::int64_t{laps_});
  networked.Set("checkpoint", std::int64_t{checkpoint_});
  // The time before the flag, so that no peer sees the flag without it.
  networked.Set("finishTime", static_cast<double>(finishTime_));
  networked.Set("finished", finished_);
}

void OnlineRacer::Follow(NetworkedObject& networked) {
  if (const auto* pose = networked.Get("pose"); pose && std::holds_alternative<std::vector<float>>(*pose)) {
    const auto& values = std::get<std::vector<float>>(*pose);
    if (values.size() == 4) {
      // A frame of 0.02 s closes 20% of the remaining gap. The cap makes a frame longer than 0.1 s
      // land on the published pose instead of overshooting it.
      const float share = std::min(1.0f, kFollowRate * Time::Delta());
      SceneObject& body = Object();
      body.SetPosition(Lerp(body.Position(), Vector3{values[0], values[1], values[2]}, share));
      body.SetRotation(Slerp(body.Rotation(), Quaternion::Euler(0, values[3], 0), share));
    }
  }
  laps_ = static_cast<int>(networked.GetInt("laps"));
  checkpoint_ = static_cast<int>(networked.GetInt("checkpoint"));
  // A finish counts with its time alone: ranked without one, the racer would seem to have finished first.
  finishTime_ = networked.GetFloat("finishTime");
  finished_ = networked.GetBool("finished") && finishTime_ > 0;
  const auto bike = Object().Find<player::HoverbikeController>();
  // Mirrors the progress into the rider's tag, so that readers of RaceLapsData see remote racers
  // as they see the local one.
  if (auto* laps = bike ? LapsOf(bike->GetPlayer()) : nullptr) {
    laps->laps = laps_;
    laps->checkpoint = checkpoint_;
    laps->isFinsihed = finished_;
  }
}

// OnlineRaceManager

void OnlineRaceManager::OnRacerSpawned(multiplayer::PlayerId player, SceneObject& racer) {
  // Ranked searches only beneath this container, so a racer left outside it would take no part in
  // the ranking.
  if (racersContainer) racer.SetParent(racersContainer.Get());
  const auto bike = racer.Find<player::HoverbikeController>();
  if (!bike) return;
  auto& online = racer.GetOrAdd<OnlineRacer>();
  online.player = player;
  // Selects Publish or Follow for this bike. Without a runner no racer counts as local.
  online.isLocal = GetRunner() && player == GetRunner()->LocalPlayer();
  const auto hud = HUDController::Instance();
  racer.GetOrAdd<world::MiniMapObject>().type =
      online.isLocal ? world::MiniMapObject::MiniMapObjectType::Player : world::MiniMapObject::MiniMapObjectType::Bot;
  if (const auto ghost = racer.FindDescendant("GhostRider")) ghost->SetActive(!online.isLocal);
  if (online.isLocal && localPlayer) {
    localBike_ = bike;
    racer.Get<NetworkedObject>().RequestStateAuthority();
    localPlayer->AddTag(RaceLapsData{.requiredLaps = raceLaps, .trackCheckpointCount = checkpointCount});
    localPlayer->AddTag(player::CourseForwardIndication{});
    bike->MountPlayer(*localPlayer, true, true);
    if (startLine) startLine->RegisterRacer(*bike);
    if (hud) hud->AddRacerToTrackProgress(*localPlayer);
    // The clips sit beneath the bike that has just spawned, so they can be bound only now, and
    // must be before endRaceClip starts and chooses one. Inactive directors are found too; a
    // missing child leaves its clip empty.
    if (endRaceClip) {
      const auto clipOf = [&racer](std::string_view name) {
        const auto stage = racer.FindDescendant(name);
        return stage ? stage->FindInChildren<TimelineDirector>(Inactive::Include) : Ref<TimelineDirector>();
      };
      endRaceClip->firstPlaceTimeline = clipOf("FirstPlaceClip");
      endRaceClip->otherPlaceTimeline = clipOf("OtherPlaceClip");
    }
    return;
  }
  // The proxy needs its own race data for Follow to write into. It is not registered at the start
  // line here, because its laps arrive over the network.
  auto& driver = racer.AddChild("Rider").Add<RemoteRacerDriver>();
  driver.AddTag(RaceLapsData{.requiredLaps = raceLaps, .trackCheckpointCount = checkpointCount});
  bike->MountPlayer(driver, false, false);
  if (hud) hud->AddRacerToTrackProgress(driver);
}

// OnlineRaceMonitor

void OnlineRaceMonitor::OnStart() {
  // A frame that shows the matchmaking itself has it shown once.
  if (const auto frame = Scene::Find<GameUIController>(); frame && frame->matchMakeScreen) HideMatchmaking();
  LevelTags::Container().AddTag<level::LevelInStartCountDown>();
  // Takes the first entry as the maximum, so the table must list the best score first.
  if (!scoreByPlace.empty()) LevelTags::Container().SetMaxScore(scoreByPlace.front(), false);
}

// Matters when the requirement ends during matchmaking or the countdown; once the race has
// started, OnUpdate has already removed the tag.
void OnlineRaceMonitor::OnEnd() { LevelTags::Container().RemoveTag<level::LevelInStartCountDown>(); }

std::vector<Ref<OnlineRacer>> OnlineRaceMonitor::Ranked() const {
  std::vector<Ref<OnlineRacer>> racers;
  if (manager && manager->racersContainer) racers = manager->racersContainer->FindAllInChildren<OnlineRacer>();
  std::ranges::sort(racers, [](const Ref<OnlineRacer>& a, const Ref<OnlineRacer>& b) {
    if (a->IsFinished() != b->IsFinished()) return a->IsFinished();
    if (a->IsFinished() && a->FinishTime() != b->FinishTime()) return a->FinishTime() < b->FinishTime();
    // Laps outweigh checkpoints as long as checkpoints stay below 10000: lap 1 with checkpoint 2
    // gives 10002 and beats lap 0 with checkpoint 9, which gives 9.
    const int scoreA = a->Laps() * 10000 + a->Checkpoint(), scoreB = b->Laps() * 10000 + b->Checkpoint();
    if (!a->IsFinished() && scoreA != scoreB) return scoreA > scoreB;
    // The sort is not stable, so equal racers need this last key to come out in the same order on
    // every peer.
    return a->player < b->player;
  });
  return racers;
}

void OnlineRaceMonitor::HideMatchmaking() {
  if (matchmakingLabel) matchmakingLabel->Object().SetActive(false);
  if (matchmakingBanner) matchmakingBanner->SetActive(false);
  matchmakingLabel = {};
}

void OnlineRaceMonitor::ShowMatchmaking() const {
  if (!matchmakingLabel || !manager) return;
  matchmakingLabel->SetText(MatchmakingText(*manager));
}

void OnlineRaceMonitor::OnUpdate() {
  if (!manager || isMet_) return;
  const auto hud = HUDController::Instance();
  if (!started_) {
    ShowMatchmaking();
    // A negative value means the countdown has not begun. Once begun, it runs on even if readiness
    // is lost.
    if (startsIn_ < 0 && manager->GetIsReady()) startsIn_ = countdown;
    if (startsIn_ < 0) return;
    startsIn_ -= Time::Delta();
    if (startsIn_ > 0) return;
    started_ = true;
    Log::Info("The race starts in session {}", manager->SessionName());
    HideMatchmaking();
    LevelTags::Container().RemoveTag<level::LevelInStartCountDown>();
    for (const auto& racer : Ranked()) {
      if (racer->isLocal) racer->StartRace();
    }
    return;
  }
  raceTime_ += Time::Delta();
  const auto ranked = Ranked();
  // An empty ranking must not count as a finished race.
  bool everyoneFinished = !ranked.empty();
  for (std::size_t place = 0; place < ranked.size(); ++place) {
    everyoneFinished = everyoneFinished && ranked[place]->IsFinished();
    if (!ranked[place]->isLocal) continue;
    localPlace_ = static_cast<int>(place) + 1;
    if (auto* laps = manager->localPlayer ? manager->localPlayer->GetTag<RaceLapsData>() : nullptr) {
      laps->position = localPlace_;
      if (hud) hud->UpdatePlayerLaps(std::min(laps->laps + 1, laps->requiredLaps), laps->requiredLaps);
    }
  }
  if (hud) {
    hud->UpdateLevelTime(raceTime_);
    hud->UpdateRacePosition(localPlace_);
    if (const auto bike = manager->LocalBike()) hud->UpdatePlayerSpeed(bike->GetSpeed());
  }
  if (!everyoneFinished) return;
  isMet_ = true;
  // Points wait for the last finisher, because a finish that arrives later may carry a smaller
  // time and shift the places. Place 3 earns 120 from the default table; a place beyond its end
  // earns nothing.
  if (manager->localPlayer && localPlace_ >= 1 && localPlace_ <= static_cast<int>(scoreByPlace.size())) {
    manager->localPlayer->AddPoints(scoreByPlace[localPlace_ - 1]);
  }
}

}  // namespace orvessa::requirements
