/*
 * Handles what the player sees of the board: the vanishing star's glow, the hand pointer, the
 * sprite and template lookups and the count of moves. The pointer's bounds are computed once and
 * stored, and SetPosition clamps to the stored values, so ComputeBounds has to run again after the
 * canvas or the pointer changes size.
 */
#include "games/drawing/graph_motor_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::games {
namespace {

// A NaN passes through std::clamp unchanged, because its comparisons are false, so it is sent to
// the lower bound first. The bounds must be ordered, x no greater than y.
float ClampInto(float value, Vector2 bounds) {
  if (std::isnan(value)) return bounds.x;
  return std::clamp(value, bounds.x, bounds.y);
}

}  // namespace

void GraphMotorVanishStarAnchor::OnDrawStarted() {
  // Once connected, the star ignores strokes, so the glow can't play over its connected effect.
  if (isConnected) return;
  Stop(onDrawEndFeedback);
  Play(onDrawStartFeedback);
}

void GraphMotorVanishStarAnchor::OnDrawEnded() {
  if (isConnected) return;
  Stop(onDrawStartFeedback);
  Play(onDrawEndFeedback);
}

void GraphMotorPointer::OnCreate() {
  // If two entries name the same input, the later one wins.
  for (const ActionInputData& data : actionInputsData) inputToActionMap_[data.input] = data;
  // Kept once, so that SetHand offsets from the same spot and repeated switches don't add up.
  if (handImage) handRestPosition_ = RectOf(*handImage).AnchoredPosition();
  ComputeBounds();
}

void GraphMotorPointer::ComputeBounds() {
  const Vector2 screen = canvas ? canvas->Size() : Vector2{};
  const RectTransform& rect = RectOf(*this);
  const float w = rect.Width(), h = rect.Height();
  const float sign = Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
  handSize_ = {w / 2 * sign, h};
  // With a 1000 by 800 canvas and a 200 by 100 pointer, the height bounds are -350 to 450 and the
  // width bounds -550 to 450. A negative x scale mirrors the hand and turns the width bounds into
  // -450 to 550.
  screenHeightBounds_ = {h / 2 - screen.y / 2, h / 2 + screen.y / 2};
  screenWidthBounds_ = {-screen.x / 2 - w / 4 * sign, screen.x / 2 - w / 4 * sign};
}

void GraphMotorPointer::SetPosition(Vector2 pointerPosition) {
  const Vector2 clamped{ClampInto(pointerPosition.x, screenWidthBounds_),
                        ClampInto(pointerPosition.y, screenHeightBounds_)};
  // The limit is on the squared distance, so a clamp that moves the point by less than 0.00001
  // still counts as in range. Effects play on a crossing only, and a NaN position counts as out of
  // range.
  const bool inRange = (clamped - pointerPosition).SqrLength() < 1e-10f;
  if (inRange && !wasInRange_ && backToRange) backToRange->PlayFeedbacks();
  if (!inRange && wasInRange_ && outOfRange) outOfRange->PlayFeedbacks();
  wasInRange_ = inRange;
  RectOf(*this).SetAnchoredPosition(clamped);
}

void GraphMotorPointer::OnActionStart(GraphMotorInputType inputType) {
  const auto found = inputToActionMap_.find(inputType);
  if (found != inputToActionMap_.end() && found->second.action) found->second.action->PlayFeedbacks();
}

void GraphMotorPointer::OnActionEnd(int actionNumber) {
  if (actionNumber == 1 && action1End) action1End->PlayFeedbacks();
}

void GraphMotorPointer::SetHand(bool right) {
  if (!handImage) return;
  handImage->sprite = right ? rightImage : leftImage;
  RectOf(*handImage).SetAnchoredPosition(handRestPosition_ - Vector2{right ? 0 : leftOffset, 0});
}

void GraphMotorPointer::SetOpacity(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

std::optional<Sprite> GraphMotorSpritesAsset::GetSpriteForType(Type type) const {
  const auto found = std::ranges::find(entries, type, &Entry::type);
  return found == entries.end() ? std::nullopt : std::optional(found->sprite);
}

// The result points into prefabEntries, so it must not be kept across a change to that vector.
const GraphMotorSpritesAsset::PrefabEntry* GraphMotorSpritesAsset::GetPrefabForType(Type type) const {
  const auto found = std::ranges::find(prefabEntries, type, &PrefabEntry::type);
  return found == prefabEntries.end() ? nullptr : &*found;
}

void GraphMotorMovesUIController::OnCreate() {
  if (canvasGroup) canvasGroup->alpha = 0;
}

void GraphMotorMovesUIController::UpdateMoves(int moves) {
  if (label) label->SetText(std::to_string(moves));
}

void GraphMotorMovesUIController::FadeTo(float alpha) {
  if (!canvasGroup) return;
  // A fade still running would otherwise compete with the new one for the same alpha.
  KillTweens(*canvasGroup);
  TweenAlpha(*canvasGroup, alpha, 1);
}

}  // namespace orvessa::games
