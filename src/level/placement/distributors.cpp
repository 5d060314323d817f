/*
 * Builds a chain of nodes and spreads copies of a template along the curves between them.
 * UpdateSpline must first have made at least two nodes, because each neighbouring pair yields one
 * curve. GenerateObjectsOnPath then turns even shares of the path into points, and Place puts a
 * copy at each, on the ground if asked.
 */
#include "level/placement/distributors.h"

#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "world/builders/authored_objects.h"
#include "world/scene/bezier_curve.h"

namespace orvessa::level {
namespace {

using Segment = world::BezierCurve::Segment;

constexpr int kLengthSubdivisions = 30;

/// Even across the segments by their lengths, and within one by its curve parameter.
Vector3 PointAlong(const std::vector<Segment>& path, float share) {
  float remaining = 0;
  // Turns the share into a length to walk off. For segments of 10 and 30 and a share of 0.5 that
  // is 20: the first uses up 10, and the other 10 of 30 give the parameter 1/3.
  for (const Segment& segment : path) remaining += segment.GetLength(kLengthSubdivisions) * share;
  for (const Segment& segment : path) {
    const float length = segment.GetLength(kLengthSubdivisions);
    if (remaining <= length) return segment.Calculate(InverseLerp(0, length, remaining));
    remaining -= length;
  }
  // Reached when rounding leaves a little length over after the last segment.
  return path.back().end;
}

}  // namespace

void SplineDistributor::UpdateSpline() {
  nodeAmount = std::max(nodeAmount, 0);
  while (std::ssize(nodes) < nodeAmount) {
    SceneObject& node = Instantiate(nodePrefab, &Object());
    // A new node goes one unit ahead of the last, so that the two do not coincide. The first stays
    // where the template puts it.
    if (!nodes.empty()) node.SetPosition(nodes.back()->Object().Position() + nodes.back()->Object().Forward());
    nodes.push_back(node.Get<SplineNode>());
  }
  for (; std::ssize(nodes) > nodeAmount; nodes.pop_back()) nodes.back()->Object().DestroyNow();
}

void SplineDistributor::GenerateObjectsOnPath() {
  world::DestroyAll(objects);
  std::vector<Segment> path;
  for (size_t i = 1; i < nodes.size(); ++i) {
    const SplineNode &from = *nodes[i - 1], &to = *nodes[i];
    // The control points run in travel order: the start, its leaving handle, the arriving handle
    // of the next node, the end.
    path.push_back({from.Object().Position(), from.handle1->Object().Position(), to.handle2->Object().Position(),
                    to.Object().Position()});
  }
  // The ends are included: three copies get the shares 0, 0.5 and 1.
  for (int i = 0; i < sapwnAmount && !path.empty(); ++i) Place(PointAlong(path, InverseLerp(0, sapwnAmount - 1, i)));
}

void SplineDistributor::Place(Vector3 position) {
  constexpr Vector3 kHeadroom{0, 10, 0};
  // The ray starts 10 above the curve, so ground that rises somewhat over it is still found.
  // Without a hit the copy stays on the curve.
  if (const auto ground = snapDown ? Physics::Raycast(position + kHeadroom, Vector3::Down()) : std::nullopt)
    position = ground->point;
  SceneObject& copy = Instantiate(prefabToDistribute, Object().Parent()).SetPosition(position);
  objects.push_back(copy);
  copy.name += std::to_string(objects.size());
  if (randomizeRotation) copy.Rotate(Quaternion::Euler(0, static_cast<float>(Random().Range(0, 360)), 0));
}

void RadiusDistributor::Clear() { world::DestroyAll(objects); }

}  // namespace orvessa::level
