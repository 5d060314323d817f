#pragma once

#include <memory>
#include <vector>

#include "games/drawing/graph_motor_model.h"
#include "platform/animation/feedback_player.h"
#include "platform/render/camera.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::games {

/// What the feedback asks of the game, which is its only implementation.
class GraphMotorFeedbackDelegate {
 public:
  virtual ~GraphMotorFeedbackDelegate() = default;
  /// The meteor has struck.
  virtual void OnFailAnimationCompleted() = 0;
  virtual void OnSuccessAnimationCompleted() = 0;
  virtual GraphMotorModel& GetCurrentChallenge() = 0;
  /// The camera that shows the world behind the board; none where the board's space is the world's.
  virtual Ref<Camera> GetCamera() const { return nullptr; }
  /// The world point at which the camera looks.
  virtual Vector3 GetCameraTargetPosition() const = 0;
  virtual Ref<RectTransform> GetTilesContainer() const = 0;
  virtual std::vector<Ref<RectTransform>> GetTiles() const = 0;
  virtual bool IsFinished() const = 0;
  /// This success ends the level.
  virtual bool WillFinish() const = 0;
};

/// Turns the course of each challenge into a show. The game waits while `IsInAnimation` before it moves on.
class GraphMotorFeedbackController : public Component {
 public:
  virtual void OnLevelStart(GraphMotorFeedbackDelegate& game) {}
  /// A shape's board is set up.
  virtual void OnChallengePrepared(GraphMotorFeedbackDelegate& game) {}
  /// Drawing may begin; again after a meteor struck.
  virtual void OnChallengePresented(GraphMotorFeedbackDelegate& game) {}
  virtual void OnUserSuccess(GraphMotorFeedbackDelegate& game) {}
  virtual void OnUserFailure(GraphMotorFeedbackDelegate& game) {}
  /// The last allowed failure.
  virtual void OnUserFailedShape(GraphMotorFeedbackDelegate& game) { OnUserFailure(game); }
  virtual bool IsInAnimation() const { return false; }
};

/// An effect for each moment.
class GraphMotorMMFeedbackController final : public GraphMotorFeedbackController {
 public:
  Ref<FeedbackPlayer> successFeedback, failureFeedback, challengePreparedFeedback, challengePresentedFeedback,
      onLevelStartFeedback, onLevelSuccessFeedback;

  void OnLevelStart(GraphMotorFeedbackDelegate& game) override { Play(onLevelStartFeedback); }
  void OnChallengePrepared(GraphMotorFeedbackDelegate& game) override { Play(challengePreparedFeedback); }
  void OnChallengePresented(GraphMotorFeedbackDelegate& game) override { Play(challengePresentedFeedback); }
  void OnUserSuccess(GraphMotorFeedbackDelegate& game) override {
    Play(game.WillFinish() ? onLevelSuccessFeedback : successFeedback);
  }
  void OnUserFailure(GraphMotorFeedbackDelegate& game) override { Play(failureFeedback); }

 private:
  static void Play(const Ref<FeedbackPlayer>& effect) {
    if (effect) effect->PlayFeedbacks();
  }
};

/// Something that a projectile can hit.
class CanTriggerHitEvent {
 public:
  virtual ~CanTriggerHitEvent() = default;
  virtual void OnHit() = 0;
};

class MeteorBehaviour final : public Component, public CanTriggerHitEvent {
 public:
  Ref<FeedbackPlayer> onHitFeedback;
  bool wasHit = false;

  void OnHit() override;
};

class GraphMotorCannonController;

/// Seconds for which a meteor that was hit or struck stays, for its effect to play.
inline constexpr float kMeteorLinger = 0.6f;

/// One state of the cannon.
class CannonState {
 public:
  virtual ~CannonState() = default;
  virtual void Start(GraphMotorCannonController& cannon) = 0;
  virtual void Update() = 0;
};

/// Aims, fires, and steers its projectiles: each heads first for the cannon's follow target, then slides to its own.
class GraphMotorCannonController final : public Component {
 public:
  struct ProjectileInfo {
    Ref<SceneObject> projectile;
    Ref<SceneObject> target;
    float speed = 0;
    float maxFullPowerTime = 1.5f, minFullPowerTime = 0.2f;
    float elapsedTime = 0;
  };

  Ref<FeedbackPlayer> shotFeedback;
  Template projectilePrefab;
  Ref<SceneObject> projectileSpawnPoint, projectileContainer, cannonHead;
  float projectileSpeed = 40;  ///< World units per second.
  std::vector<ProjectileInfo> activeProjectiles;
  Ref<SceneObject> followTarget;

  void ChangeState(std::unique_ptr<CannonState> state);
  bool CanFire() const;
  /// False, changing nothing, while it aims or fires.
  bool FireAt(Ref<SceneObject> target, float aimTime);
  bool FireAt(std::vector<Ref<SceneObject>> targets);
  void IdleAimAtTarget(Ref<SceneObject> target) { followTarget = std::move(target); }
  void SpawnProjectile(Ref<SceneObject> target);
  static void TriggerFeedbackOrDestroy(SceneObject& object);
  /// The head's turn that looks at the point.
  Quaternion AimAt(Vector3 point) const;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void UpdateProjectiles();

  std::unique_ptr<CannonState> state_;
  std::vector<std::unique_ptr<CannonState>> retired_;
};

/// A meteor flies at the base for the challenge's time; the cannon shoots it down when the shape is drawn in time.
/// Orders that the busy cannon cannot take wait for it.
class MeteorFeedbackController final : public GraphMotorFeedbackController {
 public:
  struct MeteorInfo {
    Ref<MeteorBehaviour> meteor;
    Ref<SceneObject> target;
    Vector3 originPosition;
    Ref<GraphMotorFeedbackDelegate> feedbackDelegate;
    float duration = 120;
    float elapsedTime = 0;
    bool shouldHit = false;
  };

  Ref<GraphMotorCannonController> cannon;
  Template meteorPrefab;
  Ref<SceneObject> meteorSpawnPoint, meteorTarget;
  bool freezeMeteors = false;
  float spawnOffsetScale = 0.01f;  ///< World units for each step of the spawn's and the miss shot's scatter.
  std::vector<MeteorInfo> meteors;

  void OnChallengePresented(GraphMotorFeedbackDelegate& game) override;
  void OnUserSuccess(GraphMotorFeedbackDelegate& game) override;
  void OnUserFailure(GraphMotorFeedbackDelegate& game) override;
  bool IsInAnimation() const override;

 private:
  struct Shot {
    Ref<SceneObject> target;
    bool required = false;  ///< A hit, which the game waits for; a miss shot may be dropped.
  };

  void OnCreate() override;
  void OnFrame() override;
  void FireQueued();

  std::vector<Shot> queuedShots_;
};

/// A ring of meteors, one for each tile of the board, all shot down at once on success. They never strike. Each stands
/// `meteorsDistance` from the camera's target, in the direction from the target to where its tile is seen in the world.
class MultiMeteorFeedbackSystem final : public GraphMotorFeedbackController {
 public:
  struct MeteorInfo {
    Ref<MeteorBehaviour> meteor;
    float elapsedTime = 0;
    bool shouldHit = false;
  };

  Ref<GraphMotorCannonController> cannon;
  Template meteorPrefab;
  Ref<SceneObject> meteorSpawnPoint;
  float meteorsDistance = 1000;
  std::vector<Ref<GraphMotorFeedbackController>> additionalFeedbacks;
  std::vector<MeteorInfo> meteors;

  void OnChallengePrepared(GraphMotorFeedbackDelegate& game) override;
  void OnChallengePresented(GraphMotorFeedbackDelegate& game) override;
  void OnUserSuccess(GraphMotorFeedbackDelegate& game) override;
  void OnUserFailure(GraphMotorFeedbackDelegate& game) override;
  bool IsInAnimation() const override;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  std::vector<Ref<SceneObject>> queuedVolley_;
};

}  // namespace orvessa::games
