#pragma once

#include <functional>
#include <set>
#include <stack>
#include <vector>

#include "app/dialogs/dialog_view.h"
#include "app/navigation/navigation_manager.h"
#include "people/missions/user_mission.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"
#include "platform/animation/spline/spline.h"
#include "platform/audio/audio_source.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/lighting/sky.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "screens/home/experience_items.h"
#include "screens/home/guh_cutscene_controller.h"
#include "screens/home/home_minimap.h"
#include "screens/home/ship_component.h"

namespace orvessa::screens {

class GamifiedUserHomeContainer;
class UserProgressionUIController;

/// The 3D home: the patient sits in a spaceship's cockpit, climbs to an orbit round a planet where the active mission's
/// levels wait as stages, and dives toward the planet to play one. After the level the ship rises again, the stars
/// and the progression card play in, and it flies on to the next open stage, or celebrates a finished mission and
/// returns to the cockpit.
class GamifiedUserHomeController final : public Component, public app::StandaloneDialogController {
 public:
  enum class State { None, InCockpit, Transition, AtLevelStage, Cutscene };
  enum class AudioClipTypes {
    ExperienceAppear,
    InsideCockpit,
    ExperienceSelection,
    PlayExperience,
    ToggleTopBar,
    Celebrate
  };
  /// Also the ship's yaw in degrees for that direction.
  enum class ShipDirection { Forward = 0, Backward = 180 };

  static constexpr const char* kWings = "Wings";
  static constexpr float kSpawnDuration = 0.5f;  ///< Of a stage growing or shrinking.
  static constexpr float kCockpitDistance = 0.006f;
  static constexpr float kTouchReach = 1;  ///< World units from the camera.
  static constexpr float kClimbSpeed = 1.5f, kLeaveOrbitSpeed = 0.5f, kDescentSpeed = 1;  ///< World units a second.

  bool allowMissionNavigation = false;
  bool musicEnabled = true;
  Ref<SceneObject> uiContainer;
  Ref<GamifiedUserHomeMinimapComponent> minimap;
  Ref<ShipComponent> shipComponent;
  Ref<Animator> shipAnimator;  ///< Has the bool "Wings".
  Ref<Spline> entrySpline, orbitSpline;
  Ref<SceneObject> cameraContainerEntry;  ///< Carries the follower that moves the view.
  Ref<SceneObject> exitButton, flyToOrbitButton, flyToOrbitButtonInactive, leaveOrbitButton;
  float containerGap = 0.02f, containerOffset = 0.01f;  ///< Fractions of the orbit.
  float autoFlySpeed = 0.1f, manualFlySpeed = 0.05f;    ///< Fractions of the orbit a second.
  Ref<VirtualCamera> flyingCamera, cockpitCamera;
  Ref<SceneObject> experiencesContainer;
  Template twoItemStage, oneItemStage, finalStage, lockedStage;
  Ref<BarDisplayComponent> totalStarsDisplay;
  Ref<Camera> mainCamera;
  std::vector<AudioClipPtr> soundEffects;  ///< By `AudioClipTypes`.
  Ref<AudioSource> audioSource, musicAudioSource;
  Ref<SceneObject> topBar;                                       ///< Carries an AnchorTweenerComponent.
  Ref<UserProgressionUIController> userProgressionUIController;  ///< Carries an AnchorTweenerComponent.
  Ref<CanvasGroup> mask;
  Ref<SceneObject> spaceShipCapsule, interior;
  std::shared_ptr<const Sky> skyboxMaterial;
  std::vector<Ref<SceneObject>> resetPositionOnExit;
  std::vector<Ref<FeedbackPlayer>> cockpitFeedbacks, orbitFeedbacks;
  std::vector<Ref<GUHCutsceneController>> cutsceneControllers;  ///< By priority.

  /// With the new active mission, or none.
  Notification<const people::UserMissionPtr&> onMissionChange;
  /// When the ship begins to spin for a finished mission.
  Notification<> onCelebration;

  void Initialize(Ref<GamifiedUserHomeContainer> container);
  void Show(std::optional<std::string> lastResultID);

  // The cockpit and the top of the screen.
  void OnExit();
  void OnFlyToPlanetInactive();
  void OnToggleTopBar();
  void ShowTopBar(bool show);
  void HideTopBar() { ShowTopBar(false); }
  void ShowMaskImmediate();
  void ShowMask(float duration = 1);
  void HideMask(float duration = 1);
  void SetInterior();
  void SetCapsule();
  void LockInputs() { lockInput_ = true; }
  void LockAllInputs() { lockInput_ = true; }
  bool InputLocked() const { return lockInput_; }
  void PrintMissionId(const std::string& missionId);
  /// Holds the dialogs that are opened while the home hides the 2D screens.
  Ref<app::DialogView> ShowDialog(const Template& dialog) override;
  void ShowProgressCard();
  void ShowProgressionBar();
  /// With (old, new).
  Subscription OnStateChange(std::function<void(State, State)> listener);

  State CurrentState() const { return stateStack_.empty() ? State::None : stateStack_.top(); }
  const people::UserMissionPtr& ActiveMission() const { return activeMission_; }
  std::shared_ptr<const Sky> SkyboxMaterial() const { return skyboxMaterial; }
  bool IntoLevelAnimationFinished() const { return intoLevelAnimationFinished_; }
  void SetIntoLevelAnimationFinished(bool finished) { intoLevelAnimationFinished_ = finished; }
  bool MissionCelebrationNotYetSeen() const;
  void OnActiveMissionsUpdated(const std::vector<people::UserMissionPtr>* missions);

  // The flight.
  void OnFlyToPlanet();
  void OnLeaveOrbitButtonClicked();
  void OnSwipeUp();
  void OnSwipeDown();
  void OnFlyToIndex(int index);
  void FlyToLastItemContainer(float speed);
  bool FlyToWaypoint(ShipDirection direction, float speed, int targetIndex, bool flyToLast);
  bool WaypointExist(ShipDirection direction, int nextIndex) const;
  bool NextWaypointExists() const { return WaypointExist(ShipDirection::Forward, currentContainerIndex_ + 1); }
  void LeaveOrbit();
  bool IsShipInOrbit() const;
  bool IsShipInCockpit() const;
  void RotateShipToFlyingDirection(float degrees);
  void UpdateMinimap(float progress);
  int CurrentContainerIndex() const { return currentContainerIndex_; }

  // The stages.
  bool UpdateItems();
  void UpdateItemsIfNotInOrbit() {
    if (!IsShipInOrbit()) UpdateItems();
  }
  void SetContainerAlpha();
  void ResetContainersScaleAndAlpha();
  void ResetScaleOfLastSelectedIcon();
  const std::vector<Ref<SceneObject>>& ExperienceContainers() const { return experienceContainers_; }
  int ContainerCount() const { return containerCount_; }
  /// Chooses an item of the stage where the view is, as a touch on it would.
  void SelectExperience(ExperienceItemComponent& item);

  // Levels.
  void StartExperience();
  void ReturnToOrbitIfRequired(std::optional<std::string> lastResultID);
  void UpdateVisualsIfRequired();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnFrame() override;

  void ListenToMissions();
  void SetState(State state);
  void PushState(State state);
  void PopState();
  void HandleStateChange(State oldState, State newState);
  void CheckForCutscenes();
  void UpdateCockpitView();
  void StopAllFeedbacks();
  void PlayCockpitFeedback();
  void PlayCockpitAmbience();
  void StopCockpitAmbience();
  void PlayClip(AudioClipTypes type);
  void UpdateTopBar();
  Routine FadeMusicIn();
  Routine FadeMusicOut();

  void ArriveInOrbit();
  void ArriveAtStage(ShipDirection direction, int targetIndex, bool flyToLast);
  void WayDown();
  void ScheduleForwardTurn();
  Tween TurnShipTo(Vector3 eulerDegrees, float seconds);
  Vector3 ShipEuler() const;
  SplineFollower& View() const;
  float StagePosition(int index) const;

  void RemoveStages();
  void BuildStages(const std::vector<MissionViewModel>& levels, const people::UserMission& mission);
  void AddStage(const Template& stage, const std::vector<MissionViewModel>* items, int label);
  void GrowStage(SceneObject& stage);
  void HandleInput();
  void LogLevelsNotChosen();

  void Dive(const app::MissionLevelStart& start);
  bool AwaitsResult(const std::optional<std::string>& lastResultID) const;
  void WaitWithShip(int count, std::optional<std::string> lastResultID);
  void BackInOrbit();
  Routine UpdateVisualsOnceMissionArrives();
  void UpdateVisuals(bool justCompleted);
  void MoveOn(bool fly);
  void PlayCelebrationSequence();

  people::UserMissionPtr activeMission_;
  std::string builtMissionId_;
  int currentContainerIndex_ = 0;
  Ref<ExperienceItemComponent> selectedExperience_;
  float iconYaw_ = 0;
  std::optional<MissionViewModel> selectedMissionViewModel_;
  std::vector<Ref<SceneObject>> experienceContainers_;
  int containerCount_ = 0;
  bool lockInput_ = false;
  bool progressCardVisible_ = true;
  bool showCelebrationSequence_ = false;
  std::set<std::string> nonCompletedMissionIds_;
  bool intoLevelAnimationFinished_ = true;
  Ref<GamifiedUserHomeContainer> container_;
  std::vector<Vector3> originalLocalPositionsForResetOnExit_;
  Ref<GUHCutsceneController> activeCutsceneController_;
  std::stack<State> stateStack_;
  Notification<State, State> onStateChange_;
  RoutineHandle forwardTurn_, music_, visualsWait_;
  Tween rotateShipAfterDelayTween_, viewMove_, shipSequence_, iconTurn_, maskFade_, shipTurn_;
  Subscription missions_, access_;
};

}  // namespace orvessa::screens
