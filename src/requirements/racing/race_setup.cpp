/*
 * Prepares a race, ranks it while it runs and hands its result on. The set-up spawns bots, gathers
 * the racers beneath the container into its configuration and tags their drivers with
 * RaceLapsData. The monitor points at that same configuration and each frame turns lap progress
 * into times, finishes and places, written back into the tags. The end clip and the result branch
 * read those tags, so they depend on the monitor having ranked the racers first. Separate
 * requirements register racers without the set-up, copy the place to the result panel and apply
 * the preferred bike speed.
 */
#include "requirements/racing/race_setup.h"

#include <algorithm>
#include <limits>

#include "catalog/parameters/experience_configuration_controller.h"
#include "level/session/level_tags.h"
#include "level/ui/hud/hud_controller.h"
#include "level/ui/race/race_labels.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/scene/scene.h"
#include "player/core/capabilities.h"
#include "player/core/player_character_controller.h"
#include "player/vehicles/hoverbike_controller.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {

using catalog::ExperienceConfigurationController;
using level::HUDController;
using level::LevelTags;
using player::RaceLapsData;

namespace {

/// The racer's driver, when it has one.
Ref<player::IPlayerController> DriverOf(const Ref<world::IRacer>& racer) {
  return racer ? racer->GetPlayer() : Ref<player::IPlayerController>();
}

std::vector<Ref<world::IRacer>> ActiveRacersUnder(const SceneObject& container) {
  return container.FindAllInChildren<world::IRacer>();
}

Ref<world::RaceStartLine> StartLineOf(const SceneObject& course) {
  // Inactive children are included, so a start line that is switched off is still found.
  return course.FindInChildren<world::RaceStartLine>(Inactive::Include);
}

}  // namespace

// Tables

void RaceScoreConfiguration::SetupMap() const {
  for (const auto& entry : entries) scoreMap_.insert_or_assign(entry.position, entry.score);
}

int RaceScoreConfiguration::GetScoreForPosition(int place) const {
  // The map is built at the first lookup and then kept, so entries changed afterwards have no
  // effect on lookups until SetupMap is called again.
  if (scoreMap_.empty()) SetupMap();
  const auto found = scoreMap_.find(place);
  return found == scoreMap_.end() ? 0 : found->second;
}

int RaceScoreConfiguration::GetMaxScore() const {
  int best = 0;
  for (const auto& entry : entries) best = std::max(best, entry.score);
  return best;
}

float HoverbikeSpeedConfiguration::GetSpeedFromParameter(HoverbikeSpeedParameter parameter) const {
  switch (parameter) {
    case HoverbikeSpeedParameter::VerySlow:
      return verySlowSpeed;
    case HoverbikeSpeedParameter::Slow:
      return slowSpeed;
    default:
      return normalSpeed;
  }
}

// Set-up

void SetupRaceConfiguration::OnStart() {
  // Bots come first, because registration takes in only the racers that are beneath the container
  // at that moment.
  SpawnBotsIfNeeded();
  RegisterAllRacers();
  PrepareMaxScore();
  PrepareUI();
}

void SetupRaceConfiguration::SpawnBotsIfNeeded() {
  if (!ExperienceConfigurationController::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingGlideroAllowBots) ||
      !configuration.botsConfiguration)
    return;
  for (std::size_t i = 0; i < configuration.bots.size(); ++i) {
    const auto entry = configuration.botsConfiguration->GetBotConfiguration(configuration.bots[i]);
    if (!entry || !entry->bot) continue;
    SceneObject& spawned = Instantiate(entry->bot, configuration.racersContainer.Get());
    for (const auto& bot : spawned.FindAllInChildren<RacingBot>(Inactive::Include)) {
      // Each bot gets its own clone, so that tuning one does not alter the roster's entry or
      // another bot.
      bot->parameters = entry->botParameters.Clone();
    }
    if (const auto id = spawned.FindInChildren<world::ObjectId>(Inactive::Include)) {
      // The number is the index in the configured list, not a count of spawned bots: if entry 1 of
      // three has no match, the ids end in 0 and 2.
      id->id = fmt::format("{}{}", configuration.botIdPrefix, i);
    }
  }
}

// Adds up checkpoints in course order, up to and including the first platform set as a starting
// line. Platforms with 2, 3 and 1 checkpoints, the third being the starting line, give 6 whatever
// follows. Without such a platform the whole course counts, and without a course the result is 0.
int SetupRaceConfiguration::GetCheckpointAmount() const {
  if (!configuration.course) return 0;
  int count = 0;
  for (const auto& piece : configuration.course->course) {
    const auto platform = piece ? piece->Find<world::HoveringPlatform>() : Ref<world::HoveringPlatform>();
    if (!platform) continue;
    count += static_cast<int>(platform->checkpoints.size());
    if (platform->configurationAsset &&
        platform->configurationAsset->IsStartingLineConfiguration(platform->selectedConfiguration)) {
      break;
    }
  }
  return count;
}

void SetupRaceConfiguration::RegisterAllRacers() {
  const int checkpoints = GetCheckpointAmount();
  if (!configuration.racersContainer || !configuration.course) return;
  const auto startLine = StartLineOf(configuration.course->Object());
  // Leaving here keeps configuration.racers empty, and the monitor does nothing while that list is
  // empty.
  if (!startLine) return;
  const auto positions = configuration.course->Object().FindAllInChildren<world::RaceStartPosition>(Inactive::Include);
  const auto hud = HUDController::Instance();
  for (const auto& racer : ActiveRacersUnder(*configuration.racersContainer)) {
    const auto driver = DriverOf(racer);
    // A racer without a driver is still registered and placed on the grid, but it gets no race
    // data, so the monitor leaves it out of the ranking.
    if (driver) {
      driver->AddTag(RaceLapsData{.requiredLaps = configuration.raceLaps, .trackCheckpointCount = checkpoints});
      driver->AddTag(player::CourseForwardIndication{});
    }
    startLine->RegisterRacer(*racer);
    configuration.racers.push_back(racer);
    if (driver && hud) hud->AddRacerToTrackProgress(*driver);
    // The first position that accepts the racer ends the search. If none does, the racer stays
    // where it is.
    for (const auto& position : positions) {
      if (position->TryPositionRacer(racer->GetTransform())) break;
    }
  }
}

void SetupRaceConfiguration::PrepareMaxScore() const {
  if (configuration.score) LevelTags::Container().SetMaxScore(configuration.score->GetMaxScore(), false);
}

void SetupRaceConfiguration::PrepareUI() const {
  const auto hud = HUDController::Instance();
  if (!hud) return;
  // Opening figures, shown until the monitor's first update for the local racer replaces them.
  hud->UpdateLevelTime(0);
  hud->UpdatePlayerLaps(1, configuration.raceLaps);
  hud->UpdateRacePosition(4);
}

// Monitoring

void MonitorRaceTrackRequirement::OnStart() {
  // Points into the set-up requirement instead of copying, so racers registered later are seen
  // too. The pointer is valid only while that requirement exists.
  if (raceConfiguration) configuration_ = &raceConfiguration->configuration;
}

// Splits the racers into finished and ongoing, sorts each group and joins them with the finishers
// in front. The three lists hold copies of the entries, but these share their data pointers, so a
// place written through one list shows in all. The call also marks finishes and awards points, so
// it is more than a query.
MonitorRaceTrackRequirement::RaceStatus MonitorRaceTrackRequirement::UpdateAndGetRacersStatus() {
  RaceStatus status;
  for (const auto& racer : configuration_->racers) {
    const auto driver = DriverOf(racer);
    auto* data = driver ? driver->GetTag<RaceLapsData>() : nullptr;
    if (!data) continue;
    PlayerStatus entry{.racer = racer, .data = data, .isLocalPlayer = driver->HasTag<player::IsLocalPlayerTag>()};
    // Finished in an earlier frame: skipping the rest keeps the recorded time frozen.
    if (data->isFinsihed) {
      status.finishedRacers.push_back(entry);
      continue;
    }
    // Written before the lap test, so that a racer finishing now keeps this frame's time.
    data->time = raceTime;
    if (data->laps == configuration_->raceLaps) {
      data->isFinsihed = true;
      entry.finishedInFrame = true;
      status.finishedRacers.push_back(entry);
      if (configuration_->disableFinishedRacers && !driver->HasTag<player::DisableForTime>()) {
        // Taking a frame's length from the largest float leaves it unchanged, so counting down
        // does not end this disable.
        driver->AddTag(player::DisableForTime{.time = std::numeric_limits<float>::max()});
        driver->AddTag(player::UseAutoPilotData{.time = 5});
      }
    } else {
      status.onGoingRacers.push_back(entry);
    }
  }
  // Racers that finish in the same frame have equal times, and the stable sort then keeps them in
  // registration order.
  std::ranges::stable_sort(status.finishedRacers, {}, [](const PlayerStatus& s) { return s.data->time; });
  // Descending by laps, then checkpoints: lap 2 with checkpoint 3 scores 20003, ahead of lap 1
  // with checkpoint 9 at 10009.
  std::ranges::stable_sort(status.onGoingRacers, std::greater{}, &PlayerStatus::RaceScore);
  status.allRacers = status.finishedRacers;
  status.allRacers.insert(status.allRacers.end(), status.onGoingRacers.begin(), status.onGoingRacers.end());
  for (std::size_t i = 0; i < status.allRacers.size(); ++i) {
    PlayerStatus& entry = status.allRacers[i];
    entry.data->position = static_cast<int>(i) + 1;
    // finishedInFrame is set only in the call that detects the finish, so points are given once,
    // and only after the place they depend on is known. Drivers that do not implement HasScore get
    // none.
    if (!entry.finishedInFrame || !configuration_->score) continue;
    auto* scorer = dynamic_cast<player::HasScore*>(DriverOf(entry.racer).Get());
    if (scorer) scorer->AddPoints(configuration_->score->GetScoreForPosition(entry.data->position));
  }
  return status;
}

void MonitorRaceTrackRequirement::UpdatePlayerHud(const PlayerStatus& status) const {
  const auto hud = HUDController::Instance();
  if (!hud) return;
  hud->UpdateLevelTime(raceTime);
  // Laps completed plus one is the lap being ridden. The cap keeps a finisher of a 3-lap race at 3
  // of 3 instead of 4 of 3.
  hud->UpdatePlayerLaps(std::min(status.data->laps + 1, configuration_->raceLaps), configuration_->raceLaps);
  hud->UpdatePlayerSpeed(status.racer->GetSpeed());
  hud->UpdateRacePosition(status.data->position);
}

void MonitorRaceTrackRequirement::OnUpdate() {
  if (!configuration_) return;
  const RaceStatus status = UpdateAndGetRacersStatus();
  // Holds the clock at its value until someone is ranked, and keeps an empty race from passing the
  // comparison of finished with all racers below.
  if (status.allRacers.empty()) return;
  // Advances after the ranking, so the first ranked frame is timed at 0.
  raceTime += Time::Delta();
  for (const auto& entry : status.allRacers) {
    if (entry.isLocalPlayer) UpdatePlayerHud(entry);
  }
  if (configuration_->endWithLocalRacer) {
    if (std::ranges::any_of(status.finishedRacers,
                            [](const PlayerStatus& s) { return s.isLocalPlayer && s.data->isFinsihed; })) {
      isMet_ = true;
    }
  } else if (status.finishedRacers.size() == status.allRacers.size()) {
    isMet_ = true;
  }
}

// The end

void PlayEndRaceTimeLine::OnStart() {
  timeline = otherPlaceTimeline;
  const auto rider = LevelPlayer(player);
  const auto* data = rider ? rider->GetTag<RaceLapsData>() : nullptr;
  if (data && data->isFinsihed && data->position == 1) timeline = firstPlaceTimeline;
  // Comes last so that the chosen clip is in place before the base class starts.
  PlayTimelineRequirement::OnStart();
}

bool PlayMissionOnRaceResult::IsConditionMet() {
  if (!raceConfiguration) return false;
  for (const auto& racer : raceConfiguration->configuration.racers) {
    const auto driver = DriverOf(racer);
    if (!driver || !driver->HasTag<player::IsLocalPlayerTag>()) continue;
    const auto* data = driver->GetTag<RaceLapsData>();
    if (!data) continue;
    // The first local racer with race data decides, by its latest place. With minPositionForWin at
    // 3, places 1 to 3 count as a win; a place below 1 does not.
    return data->position >= 1 && data->position <= minPositionForWin;
  }
  return false;
}

void RegisterAllRacersRequirement::OnStart() {
  // Here raceLaps feeds only the HUD. This requirement adds no race data to the drivers and ranks
  // nobody.
  if (const auto hud = HUDController::Instance()) {
    hud->UpdateLevelTime(0);
    hud->UpdatePlayerLaps(0, raceLaps);
  }
  if (!racersContainer) return;
  const auto racers = ActiveRacersUnder(*racersContainer);
  const auto course = world::ObjectId::FindWithId(courseId);
  const auto startLine = course ? StartLineOf(*course) : Ref<world::RaceStartLine>();
  if (!startLine) return;
  for (const auto& racer : racers) startLine->RegisterRacer(*racer);
}

void SetRaceResultToUI::OnStart() {
  // Copied once at the start, so later changes of the HUD's place do not reach the label.
  if (controller && label) label->SetPosition(controller->GetPosition());
}

float HoverbikeSpeedFromPrefModifier::GetSpeedMultiplierFromPref() const {
  using Parameter = HoverbikeSpeedConfiguration::HoverbikeSpeedParameter;
  // The stored preference is cast unchecked: 1 selects slowSpeed, 0.75 by default, and a number
  // outside the enum falls through to normalSpeed.
  return configuration.GetSpeedFromParameter(
      static_cast<Parameter>(ExperienceConfigurationController::GetGlideroSpeed()));
}

void HoverbikeSpeedFromPrefModifier::ModifyRacersIn(SceneObject* container) const {
  const float multiplier = GetSpeedMultiplierFromPref();
  const auto bikes = container ? container->FindAllInChildren<player::HoverbikeController>()
                               : Scene::FindAll<player::HoverbikeController>();
  // Each call adds a further modifier to every bike it finds, and bikes spawned afterwards are not
  // covered.
  for (const auto& bike : bikes)
    bike->AddModifier(std::make_shared<player::HoverbikeSpeedOverAllSpeedModifier>(multiplier));
}

void HoverbikeSpeedFromPrefModifier::OnStart() { ModifyRacersIn(racersContainer.Get()); }

}  // namespace orvessa::requirements
