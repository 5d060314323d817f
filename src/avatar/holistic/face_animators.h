#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/consumers/tavrin_behaviour.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace orvessa::pose {
class FacePose;
}

namespace orvessa::avatar {

enum class BlendShapeControlMode { Default, Negative, Positive };

/// Drives blend shapes of the avatar's face from distances between pairs of the face mesh's landmarks: eyelids, lips.
class AvatarFaceBlendshapeAnimator : public engine::TavrinBehaviour {
 public:
  struct TestConfig {
    bool enableTesting = false;
    float testDistanceX = 0, testDistanceY = 0, testDistanceZ = 0;
  };

  struct BlendShapeRule {
    std::string name;
    bool disable = false;
    float minScoreThreshold = 0.2f;
    Ref<SkinnedMeshRenderer> renderer;
    int blendShapeIndex = 0;
    bool invert = false;
    BlendShapeControlMode mode = BlendShapeControlMode::Default;
    std::pair<int, int> vertexPair;
    Vector2 minMaxDistance;  ///< Mapped to 0 and to 1.
    Vector3 deltaMask{1, 1, 1};
    float updateSpeed = 0;  ///< Per second; 0 or less writes the target at once.
    TestConfig testing;
    float currentDistance = 0;
    float currentTargetValue = 0;  ///< 0..100.

    /// The target for the vector from the first landmark to the second.
    float TargetFor(Vector3 v) const;
  };

  std::vector<BlendShapeRule>& Rules() { return rules; }

  std::vector<BlendShapeRule> rules;

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;
  /// Eases each mesh weight toward its rule's target.
  void UpdateMesh();

 private:
  void OnFrame() override { UpdateMesh(); }
  void Process(const pose::FacePose& face);

  bool holisticPoseSeen_ = false;
};

/// Adds one ready rule to the face animator on its object. While disabled, its shape stays as it is.
class AvatarFaceSingleBlendshapeAnimator : public Component {
 public:
  Ref<SkinnedMeshRenderer> meshRenderer;
  int blendShapeIndex = 0;
  bool invertBlendShape = false;
  float minScoreThreshold = 0.2f;
  float updateSpeed = 0;

  virtual BlendShapeControlMode Mode() const { return BlendShapeControlMode::Default; }
  virtual std::pair<int, int> VertexPair() const = 0;
  virtual Vector3 EffectorMultiplier() const = 0;
  virtual Vector2 MinMaxDistance() const = 0;
  virtual std::string GetRuleName() const { return ClassName(); }

 private:
  void OnCreate() override;
  void OnEnable() override { SetDisabled(false); }
  void OnDisable() override { SetDisabled(true); }
  void SetDisabled(bool disabled);

  int ruleIndex_ = -1;
};

/// The eye's upper and lower lid.
class AvatarEyeAnimator : public AvatarFaceSingleBlendshapeAnimator {
 public:
  enum class Eye { Left, Right };
  Eye eye = Eye::Left;

  std::pair<int, int> VertexPair() const override {
    return eye == Eye::Left ? std::pair{386, 374} : std::pair{159, 145};
  }
  Vector3 EffectorMultiplier() const override { return {0, 1, 0}; }
  Vector2 MinMaxDistance() const override { return {0.5f, 0.65f}; }
  std::string GetRuleName() const override;
};

/// The upper and lower inner lip.
class AvatarMouthAnimator : public AvatarFaceSingleBlendshapeAnimator {
 public:
  std::pair<int, int> VertexPair() const override { return {13, 14}; }
  Vector3 EffectorMultiplier() const override { return {0, 1, 0}; }
  Vector2 MinMaxDistance() const override { return {0.2f, 1}; }
};

}  // namespace orvessa::avatar
