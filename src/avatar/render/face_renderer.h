#pragma once

#include <vector>

#include "engine/consumers/tavrin_behaviour.h"
#include "engine/messages/fwd.h"
#include "util/geometry/coordinate_system.h"

namespace orvessa {
class MeshRenderer;
}

namespace orvessa::pose {
class FacePose;
}

namespace orvessa::avatar {

/// Deforms the mesh on its object so that its vertices follow the landmarks of the player's face: vertex i is landmark
/// i. The mesh must have as many vertices as the face has landmarks.
class FaceRenderer : public engine::TavrinBehaviour {
 public:
  util::CoordinateSystem coordinateSystem = util::CoordinateSystem::Model;
  bool mirrorHorizontallyOnFrontCamera = true;

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 protected:
  void DoOnAwake() override;

 private:
  void OnFaceUpdate(const pose::FacePose* face, const engine::DeviceCamera& camera);

  Ref<MeshRenderer> mesh_;
  bool holisticPoseSeen_ = false;
  int vertexCount_ = 0;
  std::vector<Vector3> vertices_;
};

}  // namespace orvessa::avatar
