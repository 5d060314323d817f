#pragma once

#include <map>
#include <optional>
#include <vector>

#include "games/drawing/graph_motor_data.h"
#include "platform/animation/feedback_player.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::games {

/// How the drawing game's pointer is driven; any other value than these means `Finger`.
enum class GraphMotorInputType { Pinch = 1, Finger = 2, Wrist = 3 };

/// An anchor of the board. Each look decides which of its effects each moment plays; unset effects play nothing.
class GraphMotorAnchor : public Component {
 public:
  virtual void OnAnchorGrabbed() = 0;
  virtual void OnAnchorConnected() = 0;
  virtual void OnWrongAnchorConnected() {}
  virtual void OnDrawStarted() {}
  virtual void OnDrawEnded() {}
  virtual void OnShowHint() {}
  virtual void OnHideHint() {}
  virtual void OnShowStart() {}
  virtual void Activate() {}

  Vector3 GetWorldPosition() const { return Object().Position(); }
  /// The board is drawn on the screen, so its world is the screen in pixels.
  Vector2 GetScreenPosition() const { return GetWorldPosition().XY(); }

 protected:
  static void Play(const Ref<FeedbackPlayer>& effect) {
    if (effect) effect->PlayFeedbacks();
  }
  static void Stop(const Ref<FeedbackPlayer>& effect) {
    if (effect) effect->StopFeedbacks();
  }
};

/// A ring that pulses while it waits, lights when it is reached and shakes at a wrong connection.
class GraphMotorReticuleAnchor final : public GraphMotorAnchor {
 public:
  Ref<FeedbackPlayer> onAnchorGrabbed, onConnectedFeedback, onShowHintFeedback, onShowStartFeedback, onActivateFeedback,
      onWrongConnectionFeedback;

  void OnAnchorGrabbed() override { onAnchorGrabbed ? Play(onAnchorGrabbed) : OnAnchorConnected(); }
  void OnAnchorConnected() override { Play(onConnectedFeedback); }
  void OnWrongAnchorConnected() override { Play(onWrongConnectionFeedback); }
  void OnShowHint() override {
    Stop(onActivateFeedback);
    Play(onShowHintFeedback);
  }
  void OnShowStart() override {
    Stop(onActivateFeedback);
    Play(onShowStartFeedback);
  }
  void Activate() override { Play(onActivateFeedback); }
};

/// A star that glows while a stroke is drawn.
class GraphMotorStarAnchor final : public GraphMotorAnchor {
 public:
  Ref<FeedbackPlayer> onConnectedFeedback, onDrawStartFeedback, onDrawEndFeedback, onShowHintFeedback,
      onHideHintFeedback;

  void OnAnchorGrabbed() override { OnAnchorConnected(); }
  void OnAnchorConnected() override { Play(onConnectedFeedback); }
  void OnDrawStarted() override { Play(onDrawStartFeedback); }
  void OnDrawEnded() override { Play(onDrawEndFeedback); }
  void OnShowHint() override { Play(onShowHintFeedback); }
  void OnHideHint() override { Play(onHideHintFeedback); }
};

/// A star that is gone once connected, for the rest of its board.
class GraphMotorVanishStarAnchor final : public GraphMotorAnchor {
 public:
  Ref<FeedbackPlayer> onConnectedFeedback, onDrawStartFeedback, onDrawEndFeedback;
  bool isConnected = false;

  void OnAnchorGrabbed() override { OnAnchorConnected(); }
  void OnAnchorConnected() override {
    isConnected = true;
    Play(onConnectedFeedback);
  }
  void OnDrawStarted() override;
  void OnDrawEnded() override;
};

/// The hand that follows the player over the board, held to the playable area.
class GraphMotorPointer final : public Component {
 public:
  struct ActionInputData {
    GraphMotorInputType input = GraphMotorInputType::Finger;
    Ref<FeedbackPlayer> action;
    Ref<SceneObject> visualTransformHolder;  ///< Where the action's effect shows, as the scene places it.
  };

  Ref<FeedbackPlayer> action1End, drawStarted, drawEnded, outOfRange, backToRange;
  Ref<CanvasGroup> canvasGroup;
  std::vector<ActionInputData> actionInputsData;
  Ref<RectTransform> canvas;  ///< Its size bounds the pointer.
  Ref<Image> handImage;
  Sprite leftImage, rightImage;
  float leftOffset = 0;

  /// In the board's local space; clamped into the bounds.
  void SetPosition(Vector2 pointerPosition);
  void OnActionStart(GraphMotorInputType inputType);
  void OnActionEnd(int actionNumber);
  Ref<FeedbackPlayer> GetActionEnd(int actionNumber) const { return actionNumber == 1 ? action1End : nullptr; }
  void SetHand(bool right);
  void Show() { SetOpacity(1); }
  /// Dims it.
  void Hide() { SetOpacity(0.3f); }
  bool WasInRange() const { return wasInRange_; }
  Vector2 WidthBounds() const { return screenWidthBounds_; }
  Vector2 HeightBounds() const { return screenHeightBounds_; }
  /// From the canvas's and the pointer's sizes; also on creation.
  void ComputeBounds();

 private:
  void OnCreate() override;
  void SetOpacity(float alpha);

  std::map<GraphMotorInputType, ActionInputData> inputToActionMap_;
  Vector2 screenHeightBounds_, screenWidthBounds_, handSize_;
  Vector2 handRestPosition_;
  bool wasInRange_ = false;
};

/// Which sprite, and which anchor template at which scale, each kind of cell gets. The first entry of a kind counts.
struct GraphMotorSpritesAsset {
  using Type = GraphMotorData::Cell::Type;
  struct Entry {
    Type type;
    Sprite sprite;
  };
  struct PrefabEntry {
    Type type;
    Template prefab;  ///< Carries a `GraphMotorAnchor`.
    float scale = 1;
  };

  std::vector<Entry> entries;
  std::vector<PrefabEntry> prefabEntries;

  std::optional<Sprite> GetSpriteForType(Type type) const;
  const PrefabEntry* GetPrefabForType(Type type) const;
};

/// The HUD's count of strokes left.
class GraphMotorMovesUIController final : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<Text> label;

  void UpdateMoves(int moves);
  void Show() { FadeTo(1); }
  void Hide() { FadeTo(0); }

 private:
  void OnCreate() override;
  void FadeTo(float alpha);
};

}  // namespace orvessa::games
