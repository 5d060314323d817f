/*
 * Runs a level's drawing challenges through a chain of states. Unless the player is disabled, each
 * frame updates the current state and then the line renderer. CreateGrid turns one entry's model
 * into tiles and a table of anchors, which the hint, activation and lookup methods then read.
 * Evaluate judges an attempt and sets points, line colours, the verdict and the next state.
 * Methods that use the current challenge need currentIndex to lie within entries, since the lookup
 * throws past the end.
 */
#include "games/drawing/graph_motor_controller.h"

#include <cmath>

#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "games/drawing/graph_motor_events.h"
#include "games/drawing/graph_motor_states.h"
#include "games/drawing/player_graph_motor_behaviour.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::games {
namespace {

using Bus = player::PlayerEventsTrackingSystem;
using Config = catalog::ExperienceConfigurationController;
using Connection = GraphMotorLineRendererController::LineConnection;

constexpr Color kSuccessLines{0.6f, 1, 0.4f, 0.7f};
constexpr Color kFailureLines{1, 0.5f, 0.5f, 0.7f};

}  // namespace

// The language is asked at each call, so the answer can change while the game runs. A mirrored
// model without data counts as absent.
const std::shared_ptr<GraphMotorModel>& GraphMotorController::Entry::Model() const {
  if (rtlModel && rtlModel->data && catalog::LocalizationManager::IsRtlLanguage()) return rtlModel;
  return model;
}

// The fail count is left alone, so failures add up over the retries of a challenge.
void GraphMotorController::Entry::Reset() {
  for (const auto& line : lines) {
    if (line) line->Object().DestroyNow();
  }
  lines.clear();
  model->Setup();
}

void GraphMotorController::OnCreate() {
  // Must come first: the settings below are written through input, which is null until this call.
  InitializeInput();
  ChangeState(std::make_unique<GraphMotorPauseState>());
  ClearTiles();
  input->useTouchInput = Config::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls);
  input->useRightHand = !Config::ShouldUseLeftHand();
  if (pointer) pointer->SetHand(input->useRightHand);
}

void GraphMotorController::InitializeInput() {
  switch (inputType) {
    case InputType::Pinch:
      input = std::make_unique<GraphMotorInputPinch>();
      break;
    case InputType::Wrist:
      input = std::make_unique<GraphMotorInputWrist>();
      break;
    default:
      input = std::make_unique<GraphMotorInputFinger>();
      break;
  }
  // A default only; OnCreate replaces it with the configured hand.
  input->useRightHand = true;
}

void GraphMotorController::OnFrame() {
  // Freed here because no call into a state replaced during the last frame is still running. This
  // happens even while the player is disabled.
  retiredStates_.clear();
  if (playerController && !playerController->IsEnabled()) return;
  state_->Update();
  lineRendererController.Update(Time::Delta());
}

void GraphMotorController::ChangeState(std::unique_ptr<GraphMotorState> newState) {
  if (state_) state_->End();
  // A state that hands over from within its own calls lives on until the next frame.
  if (state_) retiredStates_.push_back(std::move(state_));
  // Stored before Start, so that a Start which changes the state again finds itself as the current
  // one and is ended and retired in turn.
  state_ = std::move(newState);
  state_->Start(*this);
}

Vector3 GraphMotorController::GetCameraTargetPosition() const {
  return targetCameraPosition ? targetCameraPosition->Position() : Vector3{};
}

std::vector<Ref<RectTransform>> GraphMotorController::GetTiles() const {
  std::vector<Ref<RectTransform>> rects;
  for (const auto& tile : tiles) {
    if (tile) rects.emplace_back(RectOf(*tile));
  }
  return rects;
}

void GraphMotorController::OnFailAnimationCompleted() {
  if (playerController) playerController->ApplyDamage(0.33333334f, player::DamageType::Normal);
  // After the last challenge the game is over: nothing is presented any more.
  if (feedbackController && !IsFinished()) feedbackController->OnChallengePresented(*this);
}

// Board points are measured from the centre of the container's rectangle, local points from its
// pivot. If that centre lies at (0, 200) in local space, board point (10, -20) becomes local (10,
// 180). ScreenToBoard subtracts the same centre, and the two must stay inverse to each other.
Vector2 GraphMotorController::BoardToScreen(Vector2 point) const {
  const Vector2 local = point + tilesContainer->LocalRect().Center();
  return tilesContainer->Object().TransformPoint(Vector3::From(local)).XY();
}

std::optional<Vector2> GraphMotorController::ScreenToBoard(Vector2 screenPoint) const {
  if (!tilesContainer) return std::nullopt;
  const auto local = tilesContainer->ScreenToLocal(screenPoint);
  if (!local) return std::nullopt;
  return *local - tilesContainer->LocalRect().Center();
}

Vector2 GraphMotorController::GetAnchorScreenPosition(Vector2Int cell) {
  return BoardToScreen(GetCurrentChallenge().GetCenterForCell(cell, BoardWidth()));
}

// Gives null for a cell outside the grid, such as the (-1, -1) that NextIsStartAnchor reports for
// no start, and for a cell without an anchor.
Ref<GraphMotorAnchor> GraphMotorController::AnchorAt(Vector2Int cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<int>(anchors_.size())) return nullptr;
  const auto& column = anchors_[static_cast<size_t>(cell.x)];
  return cell.y < static_cast<int>(column.size()) ? column[static_cast<size_t>(cell.y)] : nullptr;
}

void GraphMotorController::UpdatePointer(const GraphMotorInput::Result& inputResult) {
  if (!mainContainer || !pointer) return;
  const auto local = mainContainer->ScreenToLocal(inputResult.pointerPosition);
  if (!local) return;
  // The pointer takes positions measured from the container's centre, while the events below carry
  // the raw screen position, not the clamped one.
  pointer->SetPosition(*local - mainContainer->LocalRect().Center());
  // If one result has both a start and an end, only the start is handled.
  if (inputResult.action1.start) {
    pointer->OnActionStart(inputType);
    Bus::AddEvent(GraphMotorEvents::Pinch{.screenPosition = inputResult.pointerPosition});
  } else if (inputResult.action1.end) {
    pointer->OnActionEnd(1);
    Bus::AddEvent(GraphMotorEvents::PinchRelease{.screenPosition = inputResult.pointerPosition});
  }
}

void GraphMotorController::ClearTiles() {
  for (const auto& tile : tiles) {
    if (tile) tile->Object().DestroyNow();
  }
  tiles.clear();
  // One column with one empty cell, matching the 1 by 1 grid shown below, so lookups and loops
  // need no special case for a cleared board.
  anchors_ = {{nullptr}};
  UpdateGridView({1, 1});
}

void GraphMotorController::UpdateGridView(Vector2Int gridSize) {
  if (!tilesContainer) return;
  if (const auto grid = tilesContainer->Object().Find<UIGridModelRenderer>()) grid->UpdateGrid(gridSize);
}

void GraphMotorController::CreateGrid(int index) {
  // An index out of range leaves the present board standing, since nothing has been cleared yet.
  if (index < 0 || index >= static_cast<int>(entries.size()) || !tilesContainer) return;
  ClearTiles();
  const GraphMotorModel& model = *entries[static_cast<size_t>(index)].Model();
  const Vector2Int size = model.gridSize();
  if (boardFit.x > 0 && boardFit.y > 0 && size.x > 0 && size.y > 0) {
    // Takes the full width unless the height would then overflow. In a 600 by 600 fit, 5 by 3
    // cells give 600 by 360, and 3 by 5 cells give 360 by 600, with cells of 120 either way. The
    // size has to be set before the loop, which places tiles by BoardWidth.
    const float width = std::min(boardFit.x, boardFit.y * static_cast<float>(size.x) / static_cast<float>(size.y));
    tilesContainer->SetSizeDelta({width, width * static_cast<float>(size.y) / static_cast<float>(size.x)});
  }
  // Each cell starts as null, and those skipped in the loop stay so; readers of the table test for
  // it.
  anchors_.assign(static_cast<size_t>(size.x), std::vector<Ref<GraphMotorAnchor>>(static_cast<size_t>(size.y)));
  for (int row = 0; row < size.y; ++row) {
    for (int column = 0; column < size.x; ++column) {
      const auto kind = model.GetCellAt(column, row);
      const GraphMotorSpritesAsset::PrefabEntry* prefab = spritesAsset ? spritesAsset->GetPrefabForType(kind) : nullptr;
      const std::optional<Sprite> sprite = spritesAsset ? spritesAsset->GetSpriteForType(kind) : std::nullopt;
      // A kind with neither a template nor a sprite is an empty cell and gets no tile.
      if (!prefab && !sprite) continue;
      SceneObject& tile = Instantiate(tilePrefab, SpawnOptions{.parent = &tilesContainer->Object(), .name = "Tile"});
      Image& image = tile.GetOrAdd<Image>();
      RectOf(tile).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      RectOf(tile).SetSizeDelta({model.visualSize, model.visualSize});
      RectOf(tile).SetAnchoredPosition(model.GetRectForCell({column, row}, BoardWidth()).Center());
      image.color = Color::White();
      if (sprite) image.sprite = *sprite;
      image.raycastTarget = false;
      // A cell with a template but no sprite keeps its image switched off, so that it is still
      // listed in tiles and destroyed by ClearTiles.
      image.SetEnabled(sprite.has_value());
      tiles.emplace_back(image);
      Ref<GraphMotorAnchor> anchor;
      if (prefab && prefab->prefab) {
        SceneObject& look = Instantiate(prefab->prefab, SpawnOptions{.parent = &tile, .name = "Anchor"});
        look.SetLocalPosition({});
        look.SetLocalScale(Vector3::One() * prefab->scale);
        anchor = look.FindInChildren<GraphMotorAnchor>(Inactive::Include);
      }
      // Without an anchor in the kind's own template, one on the tile itself serves.
      if (!anchor) anchor = tile.Find<GraphMotorAnchor>();
      anchors_[static_cast<size_t>(column)][static_cast<size_t>(row)] = anchor;
    }
  }
}

void GraphMotorController::ActivateAllAnchors() {
  for (const auto& column : anchors_) {
    for (const auto& anchor : column) {
      if (anchor) anchor->Activate();
    }
  }
}

void GraphMotorController::HideNextStepHint() {
  lineRendererController.HideHint();
  for (const auto& column : anchors_) {
    for (const auto& anchor : column) {
      if (anchor) anchor->OnHideHint();
    }
  }
}

// The result is in the board's space, in the order of the links, and depends on the board's width
// at the time of the call. Connections must be made again after the board is resized.
std::vector<Connection> GraphMotorController::ConnectionsOf(const std::vector<GraphMotorData::PathLink>& links) {
  const GraphMotorModel& model = GetCurrentChallenge();
  std::vector<Connection> connections;
  for (const auto& link : links) {
    connections.push_back(
        {model.GetCenterForCell(link.point1, BoardWidth()), model.GetCenterForCell(link.point2, BoardWidth())});
  }
  return connections;
}

void GraphMotorController::PresentFadedShapeIfNeeded() {
  GraphMotorModel& model = GetCurrentChallenge();
  if (model.guidanceOverride.fadedLine) lineRendererController.DrawFadedShape(ConnectionsOf(model.RequiredLinks()));
}

void GraphMotorController::PresentNextStepHintIfNeeded() {
  GraphMotorModel& model = GetCurrentChallenge();
  const auto& required = model.RequiredLinks();
  // The number of links drawn is the index of the next required one: with two drawn, required[2]
  // comes next. The size test has to stay first, as it guards the index.
  if (model.pathLinks.size() < required.size() && model.IsCellStartPoint(required[model.pathLinks.size()].point1)) {
    if (const auto anchor = AnchorAt(required[model.pathLinks.size()].point1)) anchor->OnShowStart();
  }
  if (!model.guidanceOverride.nextTargetAid) return;
  // Searches for the first required link not yet drawn, whatever the order of drawing. With A, B
  // and C required and A and C drawn, the hint is B.
  const auto next = std::ranges::find_if(required, [&](const GraphMotorData::PathLink& link) {
    return std::ranges::find(model.pathLinks, link) == model.pathLinks.end();
  });
  if (next == required.end()) return;
  // Earlier hints are withdrawn before the new one shows, so that the last target doesn't go on
  // hinting beside it.
  for (const auto& column : anchors_) {
    for (const auto& anchor : column) {
      if (anchor) anchor->OnHideHint();
    }
  }
  if (const auto anchor = AnchorAt(next->point2)) anchor->OnShowHint();
  lineRendererController.DrawHint(ConnectionsOf({*next}).front());
}

bool GraphMotorController::NextIsStartAnchor(Vector2Int& cell) {
  // Set before any return, so the caller never reads a stale cell when the answer is false.
  cell = {-1, -1};
  const GraphMotorModel& model = GetCurrentChallenge();
  const auto& required = model.RequiredLinks();
  if (model.pathLinks.size() >= required.size()) return false;
  const Vector2Int start = required[model.pathLinks.size()].point1;
  if (!model.IsCellStartPoint(start)) return false;
  cell = start;
  return true;
}

bool GraphMotorController::IsNextLinkConnected() {
  const GraphMotorModel& model = GetCurrentChallenge();
  const auto& required = model.RequiredLinks();
  const size_t drawn = model.pathLinks.size();
  if (drawn == 0 || drawn >= required.size()) return true;
  // If the first link ends at (1, 0) and the second begins at (2, 2), this is false after the
  // first is drawn: the shape goes on elsewhere.
  return required[drawn - 1].point2 == required[drawn].point1;
}

void GraphMotorController::UpdateGraphMotorMoves() {
  // After the last challenge there is no current entry to read, so the finished test must come
  // first.
  if (graphMotorMovesUIController && !IsFinished())
    graphMotorMovesUIController->UpdateMoves(GetCurrentChallenge().GetRemainingPathBreaks());
}

void GraphMotorController::SetMovesUIVisible(bool show) {
  if (!graphMotorMovesUIController) return;
  show ? graphMotorMovesUIController->Show() : graphMotorMovesUIController->Hide();
}

void GraphMotorController::SetPanelAlpha(float alpha) {
  if (mainContainerCanvas) mainContainerCanvas->alpha = alpha;
}

void GraphMotorController::SetPointerRig(bool on) {
  if (!playerController) return;
  if (auto* behaviour = playerController->GetCurrentBehaviour<PlayerGraphMotorBehaviour>())
    behaviour->pointerRigOn = on;
}

void GraphMotorController::Evaluate() {
  const float performance = GetCurrentChallenge().EvaluatePerformance();
  // A performance equal to minScore is a success.
  performance >= GetCurrentChallenge().minScore ? OnSuccess(performance) : OnFailure(performance);
}

void GraphMotorController::OnSuccess(float performance) {
  const std::shared_ptr<GraphMotorModel> model = GetCurrentEntry().Model();
  // Rounded up, so a performance of 0.85 earns 9 points and any performance above zero earns at
  // least one.
  if (playerController) playerController->AddPoints(static_cast<int>(std::ceil(performance * 10)));
  // Set before ChangeState, which starts the next state at once, so the verdict is already in
  // place by then.
  verdict = Verdict::Switch;
  ChangeState(std::make_unique<GraphMotorSwitchEntryState>(2, 0.5f));
  if (feedbackController) feedbackController->OnUserSuccess(*this);
  for (const auto& line : GetCurrentEntry().lines) {
    if (line) line->color = kSuccessLines;
  }
  Bus::AddEvent(GraphMotorEvents::ShapeCompleted{{.model = model}});
}

// Failures one to four lead to another attempt, and from the third on the guidance flags are
// switched on. The fifth gives up on the challenge and moves on as a success does, but with no
// points added.
void GraphMotorController::OnFailure(float performance) {
  Entry& entry = GetCurrentEntry();
  // Holds a share of the model, so the events below carry the one that was judged even if the
  // language changes meanwhile.
  const std::shared_ptr<GraphMotorModel> model = entry.Model();
  if (playerController) playerController->ReducePoints(5);
  // Counts this failure before comparing, so the condition first holds on the third.
  if (++entry.fails > 2) model->guidanceOverride = {true, true, true};
  for (const auto& line : entry.lines) {
    if (line) line->color = kFailureLines;
  }
  Bus::AddEvent(GraphMotorEvents::ShapeFailed{{.model = model}});
  if (entry.fails > 4) {
    verdict = Verdict::Switch;
    ChangeState(std::make_unique<GraphMotorSwitchEntryState>(2, 0.5f));
    if (feedbackController) feedbackController->OnUserFailedShape(*this);
    Bus::AddEvent(GraphMotorEvents::ShapeFailedFinal{{.model = model}});
    return;
  }
  verdict = Verdict::Reset;
  if (feedbackController) feedbackController->OnUserFailure(*this);
  ChangeState(std::make_unique<GraphMotorResetEntryState>(2));
}

}  // namespace orvessa::games
