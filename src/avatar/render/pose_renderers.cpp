/*
 * Draws tracked people as marker objects, canvas markers with scores, or stick figures with lines
 * between joints. A pose result enters through an On...Update handler, which first hides or keeps
 * the old objects and then passes each person on with a slot number. The slot together with the
 * landmark is the key under which an object is made once, found again and moved on later results.
 * The first holistic result sets a flag that shuts out the 2D, 3D and hand handlers from then on.
 * In the stick figure the joints must be placed before the limbs, since a limb reads its ends from
 * them.
 */
#include "avatar/render/pose_renderers.h"

#include <algorithm>

#include <fmt/format.h>
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "platform/core/enum_names.h"
#include "platform/render/effects/line_renderer.h"

#include "platform/device/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/rect_transform.h"
#include "pose/containers/poses.h"

namespace orvessa::avatar {

using L = LandmarkDefinition;

// Tries the concrete pose types in turn, as the container base is not asked for an overall score
// here. Any other container gives nullopt, which the stick figure takes as "no score to check" and
// still draws.
std::optional<float> OverallScore(const pose::LandmarksContainer& landmarks) {
  if (const auto* body = dynamic_cast<const pose::BodyPose*>(&landmarks)) return body->Score();
  if (const auto* hand = dynamic_cast<const pose::HandPose*>(&landmarks)) return hand->Score();
  if (const auto* face = dynamic_cast<const pose::FacePose*>(&landmarks)) return face->Score();
  if (const auto* person = dynamic_cast<const engine::HolisticPosePrediction*>(&landmarks)) return person->Score();
  return std::nullopt;
}

std::string ObjectNameOf(int slot, L landmark) { return std::to_string(slot) + "_" + EnumName(landmark); }

// The divisor is the largest count passed in so far and never shrinks, so a frame with fewer
// people does not reshuffle the slots. With a maximum of 2, id 5 gives slot 1, and id -1 also
// gives 1, because the added maximum lifts the negative remainder into range. When the maximum
// grows to 3, id 5 moves to slot 2. Before any count above zero the id itself is returned, which
// avoids a division by zero.
int BasePoseRenderer::SlotOf(int poseId, int poseCountInFrame) {
  maxSeenPoses_ = std::max(maxSeenPoses_, poseCountInFrame);
  return maxSeenPoses_ == 0 ? poseId : ((poseId % maxSeenPoses_) + maxSeenPoses_) % maxSeenPoses_;
}

void BasePoseRenderer::OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) {
  // Set before the empty check, so even a holistic result without people silences the other three
  // handlers.
  holisticPoseSeen_ = true;
  // An empty result ends here, ahead of BeforeUpdate, so the markers of the previous result stay
  // as they were. The camera is dereferenced only past this point.
  if (!result.HasPoses()) return;
  BeforeUpdate();
  for (const engine::HolisticPosePrediction& person : result) {
    UpdateLandmarks(person, person.PersonId(), result.Count(), *result.Camera());
  }
}

void BasePoseRenderer::OnPose2dUpdate(const engine::KeyPointPose2dResult& result) {
  if (holisticPoseSeen_ || !result.HasPoses()) return;
  // Must run once before the loop and not per person, or each person would hide the markers of the
  // one before.
  BeforeUpdate();
  for (int i = 0; i < result.Count(); ++i)
    UpdateLandmarks(result[i], result[i].PersonId(), result.Count(), *result.Camera());
}

void BasePoseRenderer::OnPose3dUpdate(const engine::KeyPointPose3dResult& result) {
  if (holisticPoseSeen_ || !result.HasPoses()) return;
  BeforeUpdate();
  for (int i = 0; i < result.Count(); ++i)
    UpdateLandmarks(result[i], result[i].PersonId(), result.Count(), *result.Camera());
}

void BasePoseRenderer::OnHandPoseUpdate(const engine::HandPoseResult& result) {
  if (holisticPoseSeen_ || !result.HasPoses()) return;
  BeforeUpdate();
  // The index in the result serves as the id here, so a hand's slot follows its order in the
  // result and not an identity kept over time.
  for (int i = 0; i < result.Count(); ++i) UpdateLandmarks(result[i], i, result.Count(), *result.Camera());
}

namespace {

// Both filters must let the landmark through: it has to belong to at least one listed body part
// and be in the landmark list. An empty list switches its own filter off, so two empty lists pass
// everything.
bool Passes(L landmark, const std::vector<pose::BodyPart>& parts, const std::vector<L>& landmarks) {
  if (!parts.empty() && std::ranges::none_of(parts, [&](pose::BodyPart part) {
        return std::ranges::find(pose::LandmarksOf(part), landmark) != pose::LandmarksOf(part).end();
      })) {
    return false;
  }
  return landmarks.empty() || std::ranges::find(landmarks, landmark) != landmarks.end();
}

}  // namespace

// Fills only what was left empty, so a parent or side template assigned earlier is kept. Without a
// default template a missing side stays empty, and landmarks of that side get no marker.
void NaivePose3dRenderer::OnFirstFrame() {
  if (!visualizationParent) visualizationParent = Object();
  if (!leftPartPrefab) leftPartPrefab = defaultPartPrefab;
  if (!rightPartPrefab) rightPartPrefab = defaultPartPrefab;
}

// Looks up with find and not with operator[], so asking for an unknown marker adds no entry. The
// result is empty for a landmark that was never drawn in that slot.
Ref<SceneObject> NaivePose3dRenderer::Marker(L landmark, int slot) const {
  const auto found = gameObjectLookup_.find({landmark, slot});
  return found == gameObjectLookup_.end() ? Ref<SceneObject>() : found->second;
}

// Hides everything so that UpdateLandmarks can switch back on only what the new result contains.
// With keepNonDetectedJointsVisible set, lost landmarks keep their last place on view instead.
void NaivePose3dRenderer::BeforeUpdate() {
  if (!IsActiveAndEnabled() || keepNonDetectedJointsVisible) return;
  for (auto& [key, marker] : gameObjectLookup_) {
    if (marker) marker->SetActive(false);
  }
}

void NaivePose3dRenderer::UpdateLandmarks(const pose::LandmarksContainer& landmarks, int poseId, int poseCountInFrame,
                                          const engine::DeviceCamera& camera) {
  if (!IsActiveAndEnabled() || !visualizationParent) return;
  const auto converted = landmarks.GetInCoordinates(coordinateSystem, camera);
  if (!converted) return;
  const int slot = SlotOf(poseId, poseCountInFrame);
  for (L landmark : landmarks.GetIncludedLandmarks()) {
    // The score is checked per landmark and read from the unconverted pose. A landmark that is
    // skipped is not hidden here; whether its old marker still shows was settled in BeforeUpdate.
    if (landmarks.GetScore(landmark) < minScoreThreshold) continue;
    if (!Passes(landmark, bodyPartsToVisualize, landmarksToVisualize)) continue;
    const auto position = converted->TryGetPosition(landmark);
    if (!position) continue;
    // operator[] adds an empty entry for a new key, and the reference lets the object made below
    // be stored straight into the map. If no template is set the entry stays empty and creation is
    // tried again on the next result, which is why BeforeUpdate tests each marker.
    Ref<SceneObject>& marker = gameObjectLookup_[{landmark, slot}];
    if (!marker) {
      const pose::Handedness side = pose::GetHandedness(landmark);
      const Template& shape = side == pose::Handedness::Right  ? rightPartPrefab
                              : side == pose::Handedness::Left ? leftPartPrefab
                                                               : defaultPartPrefab;
      if (!shape) continue;
      marker = Instantiate(shape, visualizationParent.Get());
      marker->name = ObjectNameOf(slot, landmark);
    }
    marker->SetLocalPosition(*position);
    marker->SetActive(true);
  }
}

void PoseCanvasRenderer::OnFirstFrame() {
  // The own object is taken only if it has a rectangle; otherwise the parent stays empty and
  // UpdateLandmarks returns at once.
  if (!visualizationParent && Object().Find<RectTransform>()) visualizationParent = Object();
  if (!leftPartPrefab) leftPartPrefab = defaultPartPrefab;
  if (!rightPartPrefab) rightPartPrefab = defaultPartPrefab;
}

// The pointer leads into the map and stays valid while the entry exists, since later insertions
// into a std::map do not move its elements. The entry can have an empty Root if no template was
// set.
const PoseCanvasRenderer::VisualizationObj* PoseCanvasRenderer::Marker(L landmark, int slot) const {
  const auto found = gameObjectLookup_.find({landmark, slot});
  return found == gameObjectLookup_.end() ? nullptr : &found->second;
}

std::string PoseCanvasRenderer::ScoreText(float score) { return fmt::format("{:.4f}", score); }

Color PoseCanvasRenderer::ScoreColor(float score) const {
  // The comparison is made in double, so the float nearest to 0.001, which lies slightly above it,
  // already counts as positive.
  if (static_cast<double>(score) <= 0.001) return zeroScoreColor;
  // The score is the blend weight itself: 0.5 lies halfway between the two colours, with the
  // defaults about (0.5, 0.96, 0.01). Scores above 1 are clamped to oneScoreColor.
  return Lerp(positiveScoreColor, oneScoreColor, Clamp01(score));
}

void PoseCanvasRenderer::BeforeUpdate() {
  for (auto& [key, marker] : gameObjectLookup_) {
    if (marker.Root) marker.Root->SetActive(false);
  }
}

// Positions are always taken in screen space and then brought into the parent's rectangle. There
// is no score threshold: weak landmarks are drawn too, and their text and colour show how weak
// they are.
void PoseCanvasRenderer::UpdateLandmarks(const pose::LandmarksContainer& landmarks, int poseId, int poseCountInFrame,
                                         const engine::DeviceCamera& camera) {
  if (!visualizationParent) return;
  const Ref<RectTransform> area = visualizationParent->Find<RectTransform>();
  const auto converted = landmarks.GetInCoordinates(CoordinateSystem::Screen, camera);
  if (!area || !converted) return;
  const int slot = SlotOf(poseId, poseCountInFrame);
  for (L landmark : landmarks.GetIncludedLandmarks()) {
    if (!Passes(landmark, bodyPartsToVisualize, landmarksToVisualize)) continue;
    const auto position = converted->TryGetPosition(landmark);
    if (!position) continue;
    VisualizationObj& marker = gameObjectLookup_[{landmark, slot}];
    // Root alone decides whether the marker exists. It is assigned last, after the optional score
    // text has been made as a child of the new object, so text and marker move and hide together.
    if (!marker.Root) {
      const pose::Handedness side = pose::GetHandedness(landmark);
      const Template& shape = side == pose::Handedness::Right  ? rightPartPrefab
                              : side == pose::Handedness::Left ? leftPartPrefab
                                                               : defaultPartPrefab;
      if (!shape) continue;
      SceneObject& root = Instantiate(shape, visualizationParent.Get());
      root.name = ObjectNameOf(slot, landmark);
      if (scoreTextPrefab) marker.Text = Instantiate(scoreTextPrefab, &root).FindInChildren<Text>(Inactive::Include);
      marker.Root = root;
    }
    // A point that cannot be mapped into the rectangle falls back to its local origin, so the
    // marker is still shown, but there.
    const Vector2 local = area->ScreenToLocal(position->XY()).value_or(Vector2{});
    marker.Root->SetLocalPosition({local.x, local.y, 0});
    marker.Root->SetActive(true);
    if (marker.Text) {
      const float score = converted->GetScore(landmark);
      marker.Text->SetText(ScoreText(score));
      marker.Text->color = ScoreColor(score);
    }
  }
}

// Gives the x and y factors that UpdateJoints multiplies into a point already local to the
// rectangle. In Stretch each axis is scaled on its own: with s = 1, a rectangle 960 wide on a
// screen 1920 wide gives x = 0.5.
Vector2 ScreenScaleFactors(ScreenSpaceRenderMode mode, float s, float W, float H, float SW, float SH) {
  const float A = SW / SH;
  switch (mode) {
    case ScreenSpaceRenderMode::NoScale:
      return {1, 1};
    case ScreenSpaceRenderMode::Stretch:
      return {s * W / SW, s * H / SH};
    case ScreenSpaceRenderMode::MatchWidth:
      return {s * H * A / SH, s * H / SH};
    case ScreenSpaceRenderMode::MatchHeight:
      return {s * W / SW, s * W / (SW * A)};
  }
  // Reached only by a value outside the enum; the zero factors would put each joint at the local
  // origin.
  return {0, 0};
}

// Built on the first call and shared afterwards. The 20 rows written out cover head, trunk, arms,
// legs and feet; the loop adds 20 per hand, 5 from the wrist to the finger bases and 3 links for
// each of 5 digits, which makes 20 + 2 * 20 = 60.
const std::vector<Pose3dStickFigureRenderer::Limb>& Pose3dStickFigureRenderer::BodyLimbsDefinition() {
  static const std::vector<Limb> limbs = [] {
    std::vector<Limb> table = {{L::LeftEar, L::LeftEye},
                               {L::LeftEye, L::Nose},
                               {L::RightEar, L::RightEye},
                               {L::RightEye, L::Nose},
                               {L::LeftShoulder, L::LeftElbow},
                               {L::LeftElbow, L::LeftWrist},
                               {L::RightShoulder, L::RightElbow},
                               {L::RightElbow, L::RightWrist},
                               {L::LeftShoulder, L::RightShoulder},
                               {L::LeftHip, L::RightHip},
                               {L::LeftShoulder, L::LeftHip},
                               {L::RightShoulder, L::RightHip},
                               {L::LeftHip, L::LeftKnee},
                               {L::LeftKnee, L::LeftAnkle},
                               {L::RightHip, L::RightKnee},
                               {L::RightKnee, L::RightAnkle},
                               {L::LeftHeel, L::LeftAnkle},
                               {L::LeftAnkle, L::LeftBigToe},
                               {L::RightHeel, L::RightAnkle},
                               {L::RightAnkle, L::RightBigToe}};
    for (int side = 0; side < 2; ++side) {
      // Relies on each right landmark having the value of its left twin plus 1, so one list of
      // left names serves both hands.
      auto at = [side](L left) { return L(int(left) + side); };
      const L bases[] = {L::LeftWristThumbJoint, L::LeftIndexFingerBaseKnuckle, L::LeftMiddleFingerBaseKnuckle,
                         L::LeftRingFingerBaseKnuckle, L::LeftLittleFingerBaseKnuckle};
      for (L base : bases) table.emplace_back(at(L::LeftWrist), at(base));
      for (L base : bases) {
        // Toward the tip the landmarks step down by 2.
        for (int k = 0; k < 3; ++k) table.emplace_back(at(L(int(base) - 2 * k)), at(L(int(base) - 2 * k - 2)));
      }
    }
    return table;
  }();
  return limbs;
}

Ref<SceneObject> Pose3dStickFigureRenderer::JointOf(L landmark, int slot) const {
  const auto found = jointGameObjects_.find({landmark, slot});
  return found == jointGameObjects_.end() ? Ref<SceneObject>() : found->second;
}

Ref<SceneObject> Pose3dStickFigureRenderer::LimbOf(L start, L end, int slot) const {
  const auto found = limbGameObjects_.find({start, end, slot});
  return found == limbGameObjects_.end() ? Ref<SceneObject>() : found->second;
}

// The hand template is filled in before UpdateJoints picks one, so small joints look like body
// joints unless a template of their own was set.
void Pose3dStickFigureRenderer::DoOnAwake() {
  if (!visualizationTarget) visualizationTarget = Object();
  if (!handJointPrefab) handJointPrefab = bodyJointPrefab;
}

// Hides joints and limbs but keeps them in their maps, so the next result reuses the objects.
// Whatever that result does not update stays hidden.
void Pose3dStickFigureRenderer::HideAllJoints() {
  for (auto& [key, joint] : jointGameObjects_) {
    if (joint) joint->SetActive(false);
  }
  for (auto& [key, limb] : limbGameObjects_) {
    if (limb) limb->SetActive(false);
  }
}

// Replaces the base handler and differs in two ways: the old figures are hidden even when the
// result is empty, and the slots are counted from this result alone. Person 5 takes slot 1 among
// two people and slot 2 among three.
void Pose3dStickFigureRenderer::OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) {
  holisticPoseSeen_ = true;
  HideAllJoints();
  maxSeenPoses_ = result.Count();
  for (const engine::HolisticPosePrediction& person : result) {
    UpdateVisualizationFor(person, person.PersonId() % std::max(maxSeenPoses_, 1), *result.Camera());
  }
}

void Pose3dStickFigureRenderer::OnPose2dUpdate(const engine::KeyPointPose2dResult& result) {
  if (holisticPoseSeen_) return;
  HideAllJoints();
  maxSeenPoses_ = result.Count();
  for (int i = 0; i < result.Count(); ++i) {
    UpdateVisualizationFor(result[i], result[i].PersonId() % std::max(maxSeenPoses_, 1), *result.Camera());
  }
}

void Pose3dStickFigureRenderer::OnPose3dUpdate(const engine::KeyPointPose3dResult& result) {
  if (holisticPoseSeen_) return;
  HideAllJoints();
  maxSeenPoses_ = result.Count();
  for (int i = 0; i < result.Count(); ++i) {
    UpdateVisualizationFor(result[i], result[i].PersonId() % std::max(maxSeenPoses_, 1), *result.Camera());
  }
}

void Pose3dStickFigureRenderer::OnHandPoseUpdate(const engine::HandPoseResult& result) {
  if (holisticPoseSeen_) return;
  HideAllJoints();
  maxSeenPoses_ = result.Count();
  // Hands are numbered by their place in the result, so no modulo is needed to stay below the
  // count.
  for (int i = 0; i < result.Count(); ++i) UpdateVisualizationFor(result[i], i, *result.Camera());
}

void Pose3dStickFigureRenderer::UpdateVisualizationFor(const pose::LandmarksContainer& container, int slot,
                                                       const engine::DeviceCamera& camera) {
  const auto score = OverallScore(container);
  // The threshold applies to the pose as a whole, not to single landmarks. A rejected person stays
  // invisible, because the handler has already hidden everything.
  if ((score && *score < minScoreThreshold) || !visualizationTarget) return;
  auto converted = container.GetInCoordinates(coordinateSystem, camera);
  if (!converted) return;
  // Mirroring works on the converted positions and comes before the joints are placed, so the
  // limbs, which follow the joints, are mirrored with them.
  if (mirrorHorizontallyOnFrontCamera && camera.IsFrontCamera()) converted = converted->GetMirroredHorizontally();
  UpdateJoints(*converted, slot);
  for (const auto& [start, end] : BodyLimbsDefinition()) {
    if (converted->HasLandmark(start) && converted->HasLandmark(end)) UpdateSingleLimb(start, end, slot);
  }
}

bool Pose3dStickFigureRenderer::PassesFilter(L landmark) const {
  return Passes(landmark, bodyPartsToVisualize, landmarksToVisualize);
}

// Creates, places and hides the joints of one person. Landmarks that the filters reject still get
// a joint object, but an inactive one, and UpdateSingleLimb reads that state to hide the limbs
// that touch it.
void Pose3dStickFigureRenderer::UpdateJoints(const pose::LandmarksContainer& container, int slot) {
  for (L landmark : container.GetIncludedLandmarks()) {
    Ref<SceneObject>& joint = jointGameObjects_[{landmark, slot}];
    if (!joint) {
      const bool small = pose::IsFaceJoint(landmark) || pose::IsFingerJoint(landmark) || pose::IsFootJoint(landmark);
      const Template& shape = small ? handJointPrefab : bodyJointPrefab;
      if (!shape) continue;
      joint = Instantiate(shape, visualizationTarget.Get());
      joint->name = ObjectNameOf(slot, landmark);
    }
    const auto position = PassesFilter(landmark) ? container.TryGetPosition(landmark) : std::nullopt;
    // A position practically at the origin is treated like a missing one, so the joint is hidden
    // instead of being drawn at zero.
    if (!position || position->Length() <= 1e-6f) {
      joint->SetActive(false);
      continue;
    }
    joint->SetActive(true);
    Vector3 place = *position;
    // Only screen coordinates on a target with a rectangle are remapped and flattened to z = 0; in
    // all other cases the converted position is used as the local position unchanged.
    if (coordinateSystem == CoordinateSystem::Screen) {
      if (const Ref<RectTransform> rect = visualizationTarget->Find<RectTransform>()) {
        const Vector2 local = rect->ScreenToLocal(position->XY()).value_or(Vector2{});
        const Ref<Canvas> canvas = visualizationTarget->FindInParents<Canvas>(Inactive::Include);
        const Vector2Int screen = Device::ScreenSize();
        const Rect area = rect->LocalRect();
        const Vector2 factors =
            ScreenScaleFactors(screenSpaceRenderMode, canvas ? canvas->ScaleFactor() : 1, area.width, area.height,
                               static_cast<float>(screen.x), static_cast<float>(screen.y));
        place = {factors.x * local.x, factors.y * local.y, 0};
      }
    }
    joint->SetLocalPosition(place);
  }
}

// Needs UpdateJoints to have run for the same slot. If an end has no joint object, it returns
// before the map is touched, so no empty limb entry is left behind.
void Pose3dStickFigureRenderer::UpdateSingleLimb(L start, L end, int slot) {
  const Ref<SceneObject> from = JointOf(start, slot), to = JointOf(end, slot);
  if (!from || !to) return;
  Ref<SceneObject>& limb = limbGameObjects_[{start, end, slot}];
  // Width, sorting order and material are set only when the limb is first made, so later changes
  // to those fields do not reach limbs that already exist.
  if (!limb) {
    if (!limbLineRendererPrefab) return;
    limb = Instantiate(limbLineRendererPrefab, visualizationTarget.Get());
    limb->name = std::to_string(slot) + "_" + EnumName(start) + "_" + EnumName(end);
    limb->SetActive(true);
    limb->SetPosition(from->Position());
    if (const Ref<LineRenderer> line = limb->FindInChildren<LineRenderer>(Inactive::Include)) {
      line->sortingOrder = lineRendererSortingOrder;
      // One end on a finger, foot or face is enough to make the whole limb thin.
      const bool thin = [](std::initializer_list<L> ends) {
        return std::ranges::any_of(ends, [](L landmark) {
          return pose::IsFingerJoint(landmark) || pose::IsFootJoint(landmark) || pose::IsFaceJoint(landmark);
        });
      }({start, end});
      line->width = thin ? fingerLineThickness : limbLineThickness;
      const pose::Handedness a = pose::GetHandedness(start), b = pose::GetHandedness(end);
      // Ends on different sides, as in the line between the shoulders, or ends without a side take
      // the default material. If the chosen material is null, the template's own is left in place.
      const MaterialPtr& material = a != b                         ? defaultLimbMaterial
                                    : a == pose::Handedness::Left  ? leftLimbMaterial
                                    : a == pose::Handedness::Right ? rightLimbMaterial
                                                                   : defaultLimbMaterial;
      if (material) line->SetMaterial(material);
    }
  }
  if (const Ref<LineRenderer> line = limb->FindInChildren<LineRenderer>(Inactive::Include)) {
    // The end points come from the joints' Position and not from their local positions, so the
    // line must read them as world coordinates or the target's transform would be applied again.
    line->worldSpace = true;
    line->points = {from->Position(), to->Position()};
  }
  // A limb shows only if both joints do; one end that was filtered out or not found hides it.
  limb->SetActive(from->IsActiveSelf() && to->IsActiveSelf());
}

}  // namespace orvessa::avatar
