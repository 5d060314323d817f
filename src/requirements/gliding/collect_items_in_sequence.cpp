/*
 * Builds a memory puzzle out of spawned islands and follows its progress frame by frame. The looks
 * are prepared once on creation; each start then throws away the old islands, spawns new ones from
 * those looks and fills the card. After that, updates poll the islands' `collected` flags and
 * advance `currentIndex`, which the unlocking, the card and the end condition read. The order of
 * `items` is the order of the answer and of the card's images.
 */
#include "requirements/gliding/collect_items_in_sequence.h"

#include <algorithm>
#include <limits>

#include "catalog/parameters/experience_configuration_controller.h"
#include "level/ui/shapes/shape_sequence_card_view.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/core/random.h"
#include "platform/device/input.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "requirements/collecting/level_goals.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {

namespace {

using Bus = player::PlayerEventsTrackingSystem;
using Parameters = catalog::ExperienceConfigurationController;

constexpr float kFirstShowingTime = 20;
constexpr float kWithoutEnd = std::numeric_limits<float>::max();
/// The director's clip spends one second on each.
constexpr int kIslandsInTour = 5;

}  // namespace

void CollectItemsInSequence::OnCreate() {
  // For 3 islands this seeks to second 2, past the first two stops; from 5 islands on it stays at
  // 0.
  if (Director) Director->Seek(static_cast<float>(std::max(kIslandsInTour - maxAmount, 0)));
  order_ = GetSequenceOrder();
  InitOptions();
}

void CollectItemsInSequence::OnStart() {
  currentIndex = 0;
  if (random) Random().Shuffle(spawnLocations);
  // Both lists must be empty before anything is spawned, as their sizes pick the next spawn point
  // and number the islands.
  for (auto* islands : {&items, &distractions}) {
    for (const auto& island : std::exchange(*islands, {})) {
      if (island) island->Object().Destroy();
    }
  }
  collectedItems_.clear();
  CreateItemSequence();
  CreateDistractions();
  UnlockCurrentIndex();

  card_ = Scene::Find<level::ShapeSequenceCardView>(Inactive::Include);
  if (card_) {
    card_->Clear();
    for (const auto& item : items) card_->AddImage(item->shape, item->color);
  }
  FollowCardPreference();
  UpdateUI(hideCard ? kFirstShowingTime : kWithoutEnd, true, false);
  timer_.emplace(kFirstShowingTime);

  int score = 0;
  for (const auto& item : items) score += item->score;
  if (score >= 1) PublishMaxScore(score);
}

void CollectItemsInSequence::OnUpdate() {
  if (Input::WentDown(Key::N)) currentIndex = 10;
  if (timer_) timer_->TickTime(Time::Delta());
  // The switch is asked first and ends the first showing early. Dropping the timer then keeps the
  // card from being redrawn each frame.
  if (FollowCardPreference() || (timer_ && timer_->IsFinished())) {
    timer_.reset();
    RedrawCard();
  }
  if (currentIndex >= std::ssize(items)) return;
  mode == Mode::AnyOrder ? CollectInAnyOrder() : CollectInSequence();
}

bool CollectItemsInSequence::IsMet() { return items.empty() || currentIndex >= GetTargetsNeeded(); }

// With 5 wanted but only 3 spawn points, 3 islands exist and 3 are enough; otherwise the
// requirement could not be met.
int CollectItemsInSequence::GetTargetsNeeded() const {
  const int wanted = targetsNeeded < 1 ? maxAmount : targetsNeeded;
  return items.empty() ? wanted : std::min(wanted, static_cast<int>(items.size()));
}

CollectItemsInSequence::SequenceOrder CollectItemsInSequence::GetSequenceOrder() const {
  const bool numeric = selectedShapeType == ShapeType::Numbers && Parameters::GetGldidingNumberIsNumericalOrder() == 0;
  return numeric ? SequenceOrder::Numeric : SequenceOrder::Random;
}

// Laying out the puzzle.

void CollectItemsInSequence::InitOptions() {
  const auto set = std::ranges::find(shapeTypeOptionsList, selectedShapeType, &ShapeTypeOptions::type);
  if (set == shapeTypeOptionsList.end())
    throw MissingReferenceError("CollectItemsInSequence: no shapes of the selected type");

  std::vector<Target::Shape> shapes = singleShape ? std::vector{Random().Pick(set->types)} : set->types;
  const std::vector<Target::Color> colors = singleColor ? std::vector{Random().Pick(colorsOptions)} : colorsOptions;
  if (!singleShape) {
    // Counts the looks still lacking: 3 islands and 2 distractions from 2 shapes in 1 colour lack
    // 3, so up to 3 extra shapes join. With looks to spare the number is negative and none do.
    const int missing = maxAmount + DistractionCount() - static_cast<int>(colors.size() * shapes.size());
    const int extra = ClampInt(missing, 0, static_cast<int>(set->extraTypes.size()));
    shapes.insert(shapes.end(), set->extraTypes.begin(), set->extraTypes.begin() + extra);
  }
  optionalTargets.clear();
  for (const Target::Shape shape : shapes) {
    for (const Target::Color color : colors) optionalTargets.push_back({shape, color});
  }
}

int CollectItemsInSequence::DistractionCount() const {
  return forceDistractions || Parameters::ShouldGlidingAddDistractions() ? distractionsAmount : 0;
}

void CollectItemsInSequence::CreateItemSequence() {
  const int count = static_cast<int>(optionalTargets.size());
  int start = 0;
  if (order_ == SequenceOrder::Random) {
    Random().Shuffle(optionalTargets);
  } else if (!Parameters::GetGldidingNumberStartFromFirstNumber()) {
    // Leaves room for a whole run: among 10 looks, 3 islands start at index 7 at the latest and
    // end at 9.
    start = Random().Range(0, count - maxAmount);
  }
  // Stops early when the spawn points run out. When the looks run out first, the remaining islands
  // repeat random ones.
  for (int i = 0; i < maxAmount && HasFreeLocation(); ++i) {
    items.emplace_back(Spawn(i < count ? optionalTargets[start + i] : Random().Pick(optionalTargets), true));
  }
  // Only the order of the answer changes here: the islands keep the place and the id that they got
  // when spawned, so number 2 may come first.
  if (random && order_ == SequenceOrder::Random) Random().Shuffle(items);
}

// One that looked like an island of the sequence would punish a right answer.
void CollectItemsInSequence::CreateDistractions() {
  const int count = static_cast<int>(optionalTargets.size()), wanted = DistractionCount();
  for (int i = 0; i < count && std::ssize(distractions) < wanted && HasFreeLocation(); ++i) {
    // Begins behind the looks that a sequence from index 0 has used: with 5 looks and 3 islands it
    // tries 3, 4, 0, 1, 2. A run that started later is caught by the comparison below.
    const Target::TargetInfo look = At(optionalTargets, (maxAmount + i) % count);
    const auto hasLook = [&](const Ref<Target>& item) {
      return item->shape == look.shape && item->color == look.color;
    };
    if (std::ranges::none_of(items, hasLook)) distractions.emplace_back(Spawn(look, false));
  }
}

// The caller checks `HasFreeLocation` first, as the two list sizes index the spawn points, and
// adds the result to its list before the next call. Distractions get neither an id nor a shake
// override.
CollectItemsInSequence::Target& CollectItemsInSequence::Spawn(Target::TargetInfo look, bool inSequence) {
  Ref<Target> island;
  const auto setUp = [&](SceneObject& root) {
    island = root.FindInChildren<Target>(Inactive::Include);
    island->shape = look.shape;
    island->color = look.color;
    if (!inSequence) return;
    island->Object().Add<world::ObjectId>(itemIdPrefix + std::to_string(items.size()));
    island->forceShake |= shakeOverride == ShakeOverride::Force;
    island->forceNoShake |= shakeOverride == ShakeOverride::Deny;
  };
  Instantiate(prefab,
              {.parent = &*spawnLocations[items.size() + distractions.size()], .name = "Island", .setUp = setUp});
  return *island;
}

void CollectItemsInSequence::UnlockCurrentIndex() {
  const Ref<Target> current = CurrentItem();
  // Compares the islands themselves, not the references, so every island equal to the current one
  // opens with it. After the last one all are locked; in any order none is.
  for (const auto& item : items) item->isLocked = mode == Mode::Sequence && !(current && *item == *current);
  if (mode == Mode::Sequence && current) {
    player::NextTargetTag::SetNextTargetForPlayer(*LevelPlayer(playerCharacterController), current);
  }
}

// Play.

void CollectItemsInSequence::CollectInAnyOrder() {
  for (const auto& item : items) {
    if (!item->collected || std::ranges::find(collectedItems_, item) != collectedItems_.end()) continue;
    collectedItems_.push_back(item);
    currentIndex = static_cast<int>(collectedItems_.size());
    AnnounceCollection(item, currentIndex < std::ssize(items));
    RedrawCard();
  }
}

void CollectItemsInSequence::CollectInSequence() {
  const Ref<Target> item = CurrentItem();
  if (!item->collected) return;
  // Moves on before the calls below, which depend on the new index: the third of 3 gives 3 < 3, so
  // no more remain.
  ++currentIndex;
  AnnounceCollection(item, currentIndex < std::ssize(items));
  UnlockCurrentIndex();
  RedrawCard();
}

void CollectItemsInSequence::AnnounceCollection(Ref<Target> item, bool moreRemain) const {
  Bus::AddEvent(player::PlayerCollectedCurrentTargetEvent{.target = item});
  if (moreRemain && collectionEvent == EventTypeAfterCollection::Shape)
    Bus::AddEvent<player::PlayerCollectedShapeEvent>();
}

// The HUD's card.

bool CollectItemsInSequence::FollowCardPreference() {
  // The switch says show and the field says hide, so unequal values already agree. Equal ones flip
  // the field, and `hideCard` follows it.
  if (!updateFromPlayerPref || Parameters::ShouldShowMemorySequence() != hideNonCollected) return false;
  hideCard = hideNonCollected = !hideNonCollected;
  return true;
}

void CollectItemsInSequence::RedrawCard() const { UpdateUI(kWithoutEnd, !hideNonCollected, highlightCollected); }

void CollectItemsInSequence::UpdateUI(float time, bool showAll, bool highlight) const {
  if (!card_) return;
  card_->Object().SetActive(!disableCard);
  if (showAll) {
    highlight ? card_->ShowAllHighlightUpToIndex(currentIndex - 1) : card_->ShowAll();
  } else if (mode == Mode::Sequence) {
    card_->ShowUpToIndex(currentIndex - 1);
  } else {
    // In any order the collected islands need not be the first ones, so each image follows the
    // island at its own index.
    for (int i = 0; i < std::ssize(items); ++i) items[i]->collected ? card_->ShowIndex(i) : card_->HideIndex(i);
  }
  card_->Show(time);
}

}  // namespace orvessa::requirements
