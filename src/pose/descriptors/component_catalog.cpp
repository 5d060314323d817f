/*
 * Holds the event contract of the engine's components and the reverse table from an event to its
 * producers. ListComponents builds one row per descriptor class through Row, with Required,
 * Optional and OneOf spelling out what the class consumes. ListProducers then walks those rows,
 * sorts the published events and groups pointers to the rows by event id. Both tables are
 * function-local statics, built at the first call, and the second depends on the first. EventIdOf
 * supplies the ids for both directions, so that a consumed id and a published id of the same
 * message match.
 */
#include "pose/descriptors/component_catalog.h"

#include "engine/messages/all.h"
#include "pose/descriptors/ball_components.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/camera_components.h"
#include "pose/descriptors/face_components.h"
#include "pose/descriptors/hand_components.h"
#include "pose/descriptors/motion_components.h"
#include "pose/descriptors/object_components.h"
#include "pose/descriptors/presence_components.h"
#include "pose/descriptors/sensor_components.h"
#include "pose/descriptors/trajectory_components.h"

namespace orvessa::pose {
namespace {

using namespace engine;

// Names for the bare bool that Row takes, so that a table row reads without looking up the
// parameter.
constexpr bool kStable = false, kExperimental = true;

// The event must be there for the component to work. The flag in the descriptor is false here and
// true in Optional, which is the sole difference between the two.
template <class Event>
ComponentEventConsumptionSpecification Required() {
  return ConsumedEventDescriptor{EventIdOf(TypeOf<Event>()), false};
}

template <class Event>
ComponentEventConsumptionSpecification Optional() {
  return ConsumedEventDescriptor{EventIdOf(TypeOf<Event>()), true};
}

// One specification that holds several alternative ids. OneOf<KeyPointPose3dResult,
// HandPoseResult>() yields a single entry with two ids, whereas two Required entries would demand
// both events.
template <class... Events>
ComponentEventConsumptionSpecification OneOf() {
  return ConsumesOneOf{{EventIdOf(TypeOf<Events>())...}};
}

// Builds the catalogue entry for T, keyed by T::Identifier. T has to derive from
// ComponentDescriptor and needs no constructor arguments here, since addTo passes none. The key
// has to be the identifier that T gives its base constructor, because the base looks up its
// contract with that one.
template <class T>
std::pair<std::string, ComponentClass> Row(ComponentGroup group, bool isExperimental,
                                           std::vector<MessageType> publishes,
                                           std::vector<ComponentEventConsumptionSpecification> consumes) {
  // The lambda captures nothing, so it converts to the plain function pointer in ComponentClass. T
  // is fixed inside it, which lets a caller add the component knowing only the row.
  const auto addTo = [](SceneObject& object) -> ComponentDescriptor& { return object.Add<T>(); };
  return {std::string(T::Identifier),
          {typeid(T), addTo, group, isExperimental, std::move(publishes), std::move(consumes)}};
}

// The one place where event contracts are written down; a new descriptor needs a row here before
// its event methods can find anything. In each row the published types come before the consumed
// ones. Sources such as CameraPublisher have an empty consumes list, and ProximityAnalytics
// publishes nothing. An event may have several producers: FaceDetectorResult comes from
// FaceDetectorAnalytics and from FacePose2dDetectorAnalytics.
OrderedMap<std::string, ComponentClass> ListComponents() {
  using enum ComponentGroup;
  return {
      Row<BallActionAnalytics>(BallSports, kStable, TypesOf<NetworkFeatureEvent, BallActionDetection>(),
                               {Required<BallTracklets>(), Required<KeyPointPose2dResult>(), Required<DeadBallEvent>(),
                                Required<PosePresenceDetectorResult>()}),
      Row<MultiBallTracker>(BallSports, kStable,
                            TypesOf<BallDetectorResult, MultiBallDetections, BallTracklets, BallLoc2Visualize,
                                    BallLocation, ExtrapolatedBallLocation, Trajectory>(),
                            {Required<CameraFrame>()}),
      Row<PartialParabolaHistoryGroup>(
          BallSports, kStable,
          TypesOf<FittedParabolaResult, ParabolaImpact, ParabolaComplete, ParabolaPartial, PartialParabolaHistory>(),
          {Required<BallTracklets>(), Required<ParabolaPartial>()}),
      Row<BallScannerAnalytics>(BallSports, kStable, TypesOf<BallScannerResult>(),
                                {Required<BallDetectorResult>(), Required<FrameMeta>()}),
      Row<BallSpeedEstimator>(BallSports, kStable, TypesOf<PartialParabolaBallSpeedEvent>(),
                              {Required<PartialParabolaHistory>()}),
      Row<DeadBallDetector>(BallSports, kStable, TypesOf<DeadBallEvent>(),
                            {Optional<FrameMeta>(), Required<Trajectory>()}),
      Row<BallPresenceAnalytics>(BallSports, kStable, TypesOf<BallPresenceUpdate>(), {Required<BallTracklets>()}),
      Row<ProximityAnalytics>(BallSports, kExperimental, TypesOf<>(), {Required<BallTracklets>()}),
      Row<TrapBallDetection>(BallSports, kStable, TypesOf<TrapBallEvent>(), {Required<BallLocation>()}),
      Row<ObjectDetector>(Objects, kExperimental, TypesOf<ObjectDetectionResult2D>(), {Required<CameraFrame>()}),
      Row<ObjectTracking>(Objects, kExperimental, TypesOf<ObjectTracklets>(), {Required<ObjectDetectionResult2D>()}),
      Row<FaceDetectorAnalytics>(HumanBody, kStable, TypesOf<FaceDetectorResult>(), {Required<CameraFrame>()}),
      Row<FaceMeshDetectorAnalytics>(HumanBody, kStable, TypesOf<FaceMeshResult>(),
                                     {Required<CameraFrame>(), Required<FaceDetectorResult>()}),
      Row<FacePose2dDetectorAnalytics>(HumanBody, kStable, TypesOf<FaceDetectorResult>(),
                                       {Required<KeyPointPose2dResult>()}),
      Row<FacialExpressionAnalytics>(HumanBody, kExperimental, TypesOf<FacialExpressionResult>(),
                                     {Required<CameraFrame>(), Required<FaceDetectorResult>()}),
      Row<HandPalmDetectorAnalytics>(HumanBody, kStable, TypesOf<HandPalmDetectorResult>(),
                                     {Required<CameraFrame>(), Required<HandPoseResult>()}),
      Row<HandPose2dDetectorAnalytics>(HumanBody, kStable, TypesOf<HandPalmDetectorResult>(),
                                       {Required<KeyPointPose2dResult>()}),
      Row<HandPoseAnalytics>(HumanBody, kStable, TypesOf<HandPoseResult>(),
                             {Required<CameraFrame>(), Required<HandPalmDetectorResult>()}),
      Row<HolisticPose2DAnalytics>(
          HumanBody, kExperimental, TypesOf<HolisticPose2DResult>(),
          {Required<KeyPointPose2dResult>(), Optional<HandPoseResult>(), Optional<FaceMeshResult>()}),
      Row<HolisticPose3DAnalytics>(
          HumanBody, kStable, TypesOf<HolisticPose3DResult>(),
          {Required<KeyPointPose3dResult>(), Optional<HandPoseResult>(), Optional<FaceMeshResult>()}),
      Row<MultiPoseInterferenceAnalytics>(HumanBody, kExperimental, TypesOf<MultiPoseInterferenceIndicatorResult>(),
                                          {Required<KeyPointPose2dResult>()}),
      Row<PersonDetectorAnalytics>(HumanBody, kStable, TypesOf<PersonDetectorResult>(), {Required<CameraFrame>()}),
      Row<Pose2DAnalytics>(HumanBody, kStable, TypesOf<KeyPointPose2dResult, PersonDetectorResult>(),
                           {Required<CameraFrame>(), Optional<ARFrame>()}),
      Row<PoseActionDetectorAnalytics>(MotionRecognition, kStable, TypesOf<ActionDetection>(),
                                       {OneOf<KeyPointPose2dResult, KeyPointPose3dResult, HandPoseResult>(),
                                        Optional<PosePresenceDetectorResult>()}),
      Row<PosePresenceAnalytics>(HumanBody, kStable, TypesOf<PosePresenceResult>(), {Required<KeyPointPose2dResult>()}),
      Row<PosePresenceDetectorAnalytics>(HumanBody, kExperimental,
                                         TypesOf<PosePresenceBox, PosePresenceDetectorResult>(),
                                         {Required<KeyPointPose2dResult>()}),
      Row<PoseProximity2dAnalytics>(HumanBody, kStable, TypesOf<PoseProximityEvent>(),
                                    {Required<CameraFrame>(), Required<KeyPointPose2dResult>()}),
      Row<PoseReliabilityAnalytics>(HumanBody, kStable, TypesOf<PoseReliabilityUpdate>(),
                                    {Required<KeyPointPose2dResult>()}),
      Row<HandMatchingAnalytics>(MotionRecognition, kExperimental, TypesOf<HandMatchResult>(),
                                 {Required<HandPoseResult>()}),
      Row<PoseMatchingAnalytics>(MotionRecognition, kStable, TypesOf<PoseMatchResult>(),
                                 {Required<KeyPointPose3dResult>()}),
      Row<PoseMetricsAnalytics>(MotionRecognition, kStable, TypesOf<MotionMetricResult>(),
                                {OneOf<KeyPointPose3dResult, HandPoseResult>(), Optional<ActionDetection>()}),
      Row<Pose3DAnalytics>(HumanBody, kStable, TypesOf<KeyPointPose3dResult>(),
                           {Required<KeyPointPose2dResult>(), Optional<ARFrame>()}),
      Row<SkeletonPose3DAnalytics>(HumanBody, kExperimental, TypesOf<SkeletonPose3dResult>(),
                                   {Required<HolisticPose2DResult>()}),
      Row<ARPublisher>(Core, kStable, TypesOf<ARFrame, CameraFrame, FrameMeta>(), {}),
      Row<CameraPublisher>(Core, kStable, TypesOf<CameraFrame, FrameMeta>(), {}),
      Row<CameraPlacementAnalytics>(Core, kStable, TypesOf<CameraPlacementEvent>(), {Required<FrameMeta>()}),
      Row<Accelerometer>(Core, kStable, TypesOf<AccelerometerData>(), {}),
      Row<Gravity>(Core, kStable, TypesOf<GravityData>(), {}),
      Row<Gyroscope>(Core, kStable, TypesOf<GyroscopeData>(), {}),
      Row<Magnetometer>(Core, kStable, TypesOf<MagnetometerData>(), {}),
      Row<ShakeDetector>(Core, kStable, TypesOf<DeviceShakeEvent>(), {}),
      Row<TiltAnalytics>(Core, kStable, TypesOf<DeviceTilt>(), {Required<GravityData>()}),
  };
}

/// Rows go by rising id, with the camera's events, whose ids are irregular, between those of AR and of the sensors.
std::string SortKey(MessageType event) {
  // The order of this list is the sort order of the camera events. FrameMeta stands second, so its
  // key ends in "camera.1". The position is compared as text, which holds for up to ten entries;
  // an eleventh would get "10" and sort before "2".
  const auto camera = TypesOf<CameraFrame, FrameMeta, CameraPlacementEvent>();
  const auto found = std::ranges::find(camera, event);
  // By its real id CameraFrame begins with "raz." and would sort ahead of every "rid." id. The
  // made-up prefix puts it after "rid.ododoviv.odidez.ar." instead.
  return found == camera.end() ? EventIdOf(event)
                               : fmt::format("rid.ododoviv.odidez.camera.{}", found - camera.begin());
}

// Flattens the catalogue into pairs of event and component, sorts them, then groups them by id. A
// component with two published events gives two pairs, and one with none gives no pair, so it does
// not appear in the result.
OrderedMap<std::string, std::vector<const ComponentClass*>> ListProducers() {
  std::vector<std::pair<MessageType, const ComponentClass*>> rows;
  for (const auto& [id, component] : TavrinComponentUtils::ComponentIdToType()) {
    // The address points into the static catalogue, which is never rebuilt. The loop has to bind
    // by reference; with a copy the pointers would dangle after each round.
    for (const MessageType event : component.publishes) rows.emplace_back(event, &component);
  }
  // Stability matters: producers of the same event have equal keys and keep the order in which the
  // catalogue lists them. The empty braces select the default less-than, applied to the projected
  // key.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return SortKey(row.first); });

  OrderedMap<std::string, std::vector<const ComponentClass*>> producers;
  // The map is keyed by the real id, not by the sort key, which serves the ordering alone. The
  // first pair of an event creates its list and later pairs append to it, so CameraFrame ends with
  // both ARPublisher and CameraPublisher.
  for (const auto& [event, component] : rows) producers[EventIdOf(event)].push_back(component);
  return producers;
}

}  // namespace

// The two frame messages are recognised by comparing the type and get a fixed id, before the
// general case reads the id from the message type itself. That last step dereferences the
// argument, so it must not be null.
std::string EventIdOf(MessageType message) {
  if (message == TypeOf<ARFrame>()) return "rid.ododoviv.odidez.ar.ARFrame";
  if (message == TypeOf<CameraFrame>()) return "raz.ivezuvad.ovidaz.ozorer.CameraFrame";
  return std::string(message->eventId);
}

// The language guarantees that one thread runs the initialisation while others wait for it. The
// reference stays valid until static objects are destroyed, which is what lets the producer table
// and its callers keep pointers to rows.
const OrderedMap<std::string, ComponentClass>& TavrinComponentUtils::ComponentIdToType() {
  static const auto kComponents = ListComponents();
  return kComponents;
}

// The first call also builds the component table if nobody has asked for it yet. That table is
// therefore complete before this one and is destroyed after it, so the stored pointers do not
// outlive their rows. The dependency must stay one-way: calling this from ListComponents would
// re-enter a static that is still being initialised.
const OrderedMap<std::string, std::vector<const ComponentClass*>>& TavrinComponentUtils::EventProducerLookup() {
  static const auto kProducers = ListProducers();
  return kProducers;
}

}  // namespace orvessa::pose
