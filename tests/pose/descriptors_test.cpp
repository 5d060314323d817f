/*
 * Checks the JSON that component descriptors send and the catalogue that ties components to
 * events. Each descriptor is added to a scene object and asked for its parameters, whose names,
 * order and formats are compared as text. The catalogue is then walked in both directions, from
 * components to the events they consume and from events to their producers, so that a new entry on
 * one side without its counterpart fails.
 */
#include "engine/messages/all.h"
#include "engine/schema/event_registry.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/camera_components.h"
#include "pose/descriptors/component_catalog.h"
#include "pose/descriptors/face_components.h"
#include "pose/descriptors/motion_components.h"
#include "pose/descriptors/sensor_components.h"
#include "pose/descriptors/trajectory_components.h"
#include "support/scene_test.h"

namespace orvessa::pose {
namespace {

using engine::ToJson;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Descriptors : public test::SceneTest {
 protected:
  SceneObject& controller = Scene::Create("Controller");
};

TEST_F(Descriptors, DefaultsTravelInTableOrder) {
  EXPECT_EQ(ToJson(controller.Add<Gyroscope>().Parameters()),
            R"({"gyroscope.rid.ododoviv.odidez.sensors.components.SamplingRate":10})");
  // A component without parameters still sends an empty object.
  EXPECT_EQ(ToJson(controller.Add<FacePose2dDetectorAnalytics>().Parameters()), "{}");
  // The match takes in the neighbouring commas because this key travels without the long prefix
  // that the next one has.
  EXPECT_THAT(ToJson(controller.Add<BallSpeedEstimator>().Parameters()), HasSubstr(R"(,"BallKickTimeout":2000,"rid.)"));

  const std::string json = ToJson(controller.Add<Pose2DAnalytics>().Parameters());
  // Only the shared prefix is cut, to keep the text readable. The whole string is compared, so a
  // changed default, name or order fails here.
  EXPECT_EQ(ReplaceAll(json, "rid.ododoviv.odidez.analytics.pose.", ""),
            R"({"parameters.PoseTargetFPS":30,"parameters.PoseMaximumPipelineThreads":2,)"
            R"("parameters.PoseMaximumInboundQueueSize":2,)"
            R"("components.PoseModelForFullFrame":"pose.multi-17lu.1f.general.light_10-default.modelconfigjson",)"
            R"("components.PoseModelRoi":"pose.roi-25fhlu.1f.general.light_2-default.modelconfigjson",)"
            R"("components.EnablePersonSegmentation":false,"components.PoseTrackerMode":"SINGLE_PERSON",)"
            R"("components.PersonModelForFullFrame":"person.box.1f.long-range.light_1-default.modelconfigjson"})");
}

TEST_F(Descriptors, EnumerationsTravelByNameAndLandmarksByNumber) {
  auto& camera = controller.Add<CameraPublisher>();
  camera.cameraPosition = CameraPublisher::CameraPositionType::BACK;
  EXPECT_THAT(ToJson(camera.Parameters()),
              HasSubstr(R"("raz.ivezuvad.ovidaz.ozorer.components.CameraPosition":"BACK")"));

  auto& actions = controller.Add<PoseActionDetectorAnalytics>();
  actions.landmarksForConsideration = {LandmarkDefinition::LeftWrist, LandmarkDefinition::RightWrist};
  // The numbers are the enumerators' own values, so renumbering LandmarkDefinition would change
  // what is sent.
  EXPECT_THAT(ToJson(actions.Parameters()), HasSubstr(R"(LandmarksForConsideration":[15,16])"));
  EXPECT_THAT(actions.ConsumedEventIds(),
              ElementsAre(engine::KeyPointPose2dResult::kEventId, engine::KeyPointPose3dResult::kEventId,
                          engine::HandPoseResult::kEventId, engine::PosePresenceDetectorResult::kEventId));
}

TEST_F(Descriptors, TheCatalogueIsConsistent) {
  const auto& components = TavrinComponentUtils::ComponentIdToType();
  const auto& producers = TavrinComponentUtils::EventProducerLookup();
  // Adding or removing a component or an event means changing these totals too.
  EXPECT_EQ(components.size(), 42u);
  EXPECT_EQ(producers.size(), 52u);
  for (const auto& [id, component] : components) {
    // The components pile up on one object, so each must tolerate all those added before it.
    const ComponentDescriptor& descriptor = component.addTo(controller);
    EXPECT_EQ(descriptor.ComponentId(), id);
    // The leading dot makes the class name match a whole last segment, not just the tail of a
    // longer name.
    EXPECT_TRUE(id.ends_with("." + descriptor.ClassName())) << id;
    // An event that nothing produces would leave its consumer waiting for ever.
    for (const std::string& event : descriptor.ConsumedEventIds()) EXPECT_TRUE(producers.Contains(event)) << event;
  }

  std::vector<std::string> unparsable;
  for (const auto& [event, classes] : producers) {
    // Collects the events that have a producer but no parser. The list below names the accepted
    // exceptions, so a new event without a parser shows up by its id.
    if (!engine::TavrinComponentUtils::EventParserLookup().contains(event)) unparsable.push_back(event);
  }
  EXPECT_THAT(unparsable, ElementsAre("rid.ododoviv.odidez.ar.ARFrame", "raz.ivezuvad.ovidaz.ozorer.CameraFrame"));
  // Compares addresses: the producer lookup must point at the very entries of the component table,
  // not at copies of them.
  EXPECT_THAT(producers.At(engine::FrameMeta::kEventId),
              ElementsAre(&components.At(ARPublisher::Identifier), &components.At(CameraPublisher::Identifier)));
  EXPECT_EQ(TavrinComponentUtils::GetComponentId<Pose2DAnalytics>(), Pose2DAnalytics::Identifier);
  // The base class is not in the catalogue, and asking for it yields no value instead of an error.
  EXPECT_EQ(TavrinComponentUtils::GetComponentId<ComponentDescriptor>(), std::nullopt);
}

}  // namespace
}  // namespace orvessa::pose
