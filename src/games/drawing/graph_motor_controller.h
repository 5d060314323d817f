#pragma once

#include <memory>
#include <vector>

#include "games/drawing/graph_motor_board.h"
#include "games/drawing/graph_motor_feedback.h"
#include "games/drawing/graph_motor_input.h"
#include "games/drawing/line_rendering.h"
#include "player/core/player_character_controller.h"

namespace orvessa::games {

class GraphMotorController;

/// A step of the drawing game. A state keeps the controller that started it.
class GraphMotorState {
 public:
  virtual ~GraphMotorState() = default;
  virtual void Start(GraphMotorController& controller) = 0;
  virtual void Update() = 0;
  virtual void End() = 0;
};

/// Runs the connect-the-anchors game of a level: builds each challenge's board on the UI, moves the pointer, and steps
/// through preparing, hinting, drawing, judging, retrying and switching until every challenge is done. Then it tags
/// the level finished. The mission starts, pauses and resumes it through `ChangeState`.
class GraphMotorController final : public Component, public GraphMotorFeedbackDelegate {
 public:
  using InputType = GraphMotorInputType;
  static constexpr bool kCloneable = false;

  /// One challenge.
  struct Entry {
    std::shared_ptr<GraphMotorModel> model;
    std::shared_ptr<GraphMotorModel> rtlModel;  ///< Optional: the mirrored shape, for right-to-left languages.
    std::vector<Ref<UILineRenderer>> lines;     ///< Drawn in the current attempt.
    int fails = 0;
    float weight = 1;

    Entry() = default;
    Entry(std::shared_ptr<GraphMotorModel> model, float weight) : model(std::move(model)), weight(weight) {}

    /// The mirrored shape while the language reads right to left and there is one.
    const std::shared_ptr<GraphMotorModel>& Model() const;
    /// Destroys the lines, and sets the model up afresh.
    void Reset();
  };

  struct RandomParameters {
    bool randomize = false;
    int numberOfChallenges = 5;
  };

  Ref<player::PlayerCharacterController> playerController;
  Ref<RectTransform> mainContainer;  ///< The pointer moves in its space.
  Ref<CanvasGroup> mainContainerCanvas;
  Ref<RectTransform> tilesContainer;  ///< All the board's geometry is in its space.
  Ref<GraphMotorPointer> pointer;
  Ref<GraphMotorFeedbackController> feedbackController;
  Ref<GraphMotorMovesUIController> graphMotorMovesUIController;  ///< Optional.
  Ref<SceneObject> targetCameraPosition;                         ///< Optional: where the feedback aims.
  Template tilePrefab;                                           ///< An object with an `Image`.
  GraphMotorLineRendererController lineRendererController;
  std::shared_ptr<const GraphMotorSpritesAsset> spritesAsset;
  std::unique_ptr<GraphMotorInput> input;
  std::shared_ptr<RandomParameters> randomParameters = std::make_shared<RandomParameters>();
  std::vector<Entry> entries;
  std::vector<Ref<Image>> tiles;
  int currentIndex = 0;
  InputType inputType = InputType::Finger;
  /// Where set, each board takes the largest size within it that keeps its cells square.
  Vector2 boardFit;

  /// Ends the current state, then starts the new one, which may itself change the state again.
  void ChangeState(std::unique_ptr<GraphMotorState> newState);
  GraphMotorState* State() const { return state_.get(); }

  Entry& GetCurrentEntry() { return entries.at(static_cast<size_t>(currentIndex)); }
  GraphMotorModel& GetCurrentChallenge() override { return *GetCurrentEntry().Model(); }
  bool IsFinished() const override { return currentIndex >= static_cast<int>(entries.size()); }
  bool WillFinish() const override { return currentIndex + 1 >= static_cast<int>(entries.size()); }
  void MoveToNextChallenge() { ++currentIndex; }
  /// The world's camera, behind the board.
  Ref<Camera> GetCamera() const override { return Camera::Main(); }
  Vector3 GetCameraTargetPosition() const override;
  Ref<RectTransform> GetTilesContainer() const override { return tilesContainer; }
  std::vector<Ref<RectTransform>> GetTiles() const override;
  void OnFailAnimationCompleted() override;
  void OnSuccessAnimationCompleted() override {}

  /// The board's width, over which the cells spread.
  float BoardWidth() const { return tilesContainer ? tilesContainer->Width() : 0; }
  /// Of a cell of the current challenge, in pixels.
  Vector2 GetAnchorScreenPosition(Vector2Int cell);
  /// From the board's space to the screen's, and back.
  Vector2 BoardToScreen(Vector2 point) const;
  std::optional<Vector2> ScreenToBoard(Vector2 screenPoint) const;
  /// True for inputs that cannot end a stroke themselves.
  bool AutoRelease() const { return !input->CanRelease(); }
  Ref<GraphMotorAnchor> AnchorAt(Vector2Int cell) const;

  void UpdatePointer(const GraphMotorInput::Result& inputResult);
  void CreateGrid(int index);
  void ClearTiles();
  void UpdateGridView(Vector2Int gridSize);
  void ActivateAllAnchors();
  void HideNextStepHint();
  void HideFadedShape() { lineRendererController.HideFadedShape(); }
  void PresentFadedShapeIfNeeded();
  void PresentNextStepHintIfNeeded();
  /// Whether the next link to draw begins at a start cell, which it gives.
  bool NextIsStartAnchor(Vector2Int& cell);
  /// Whether the link just drawn ends where the next begins; true before the first and after the last.
  bool IsNextLinkConnected();
  void UpdateGraphMotorMoves();
  void SetMovesUIVisible(bool show);
  void SetPanelAlpha(float alpha);
  float PanelAlpha() const { return mainContainerCanvas ? mainContainerCanvas->alpha : 1; }
  void SetPointerRig(bool on);
  /// The line from centre to centre of each link.
  std::vector<GraphMotorLineRendererController::LineConnection> ConnectionsOf(
      const std::vector<GraphMotorData::PathLink>& links);

  /// Every attempt is judged, then the player scores or loses points.
  void Evaluate();

  /// Where the judged attempt leads, until the next attempt is prepared. A Draw from the mission meanwhile goes on
  /// there instead of opening the judged attempt again.
  enum class Verdict { None, Switch, Reset };
  Verdict verdict = Verdict::None;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void InitializeInput();
  void OnSuccess(float performance);
  void OnFailure(float performance);

  std::unique_ptr<GraphMotorState> state_;
  std::vector<std::unique_ptr<GraphMotorState>> retiredStates_;
  std::vector<std::vector<Ref<GraphMotorAnchor>>> anchors_;  ///< [column][row].
};

}  // namespace orvessa::games
