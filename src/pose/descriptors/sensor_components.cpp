/*
 * Turns the fields of the sensor descriptors into named parameters. Each method reads its object's
 * fields when it is called, so a field has to be set before that call to have an effect. The names
 * are plain strings, so the compiler does not notice a misspelt one.
 */
#include "pose/descriptors/sensor_components.h"

namespace orvessa::pose {
namespace {

// Ends in a dot because the names passed with it to `Key` start without one.
constexpr std::string_view kSensorsComponents = "rid.ododoviv.odidez.sensors.components.";

}  // namespace

// The sensor's own name leads the key. Without it, the `SamplingRate` keys of the four sensors
// would be the same text.
engine::ComponentParameters Accelerometer::Parameters() const {
  return {{"accelerometer.rid.ododoviv.odidez.sensors.components.SamplingRate", samplingRate}};
}

engine::ComponentParameters Gravity::Parameters() const {
  return {{"gravity.rid.ododoviv.odidez.sensors.components.SamplingRate", samplingRate}};
}

engine::ComponentParameters Gyroscope::Parameters() const {
  return {{"gyroscope.rid.ododoviv.odidez.sensors.components.SamplingRate", samplingRate}};
}

engine::ComponentParameters Magnetometer::Parameters() const {
  return {{"magnetometer.rid.ododoviv.odidez.sensors.components.SamplingRate", samplingRate}};
}

engine::ComponentParameters ShakeDetector::Parameters() const {
  return {{Key(kSensorsComponents, "AccelerationThresholdParameter"), accelerationThresholdParameter}};
}

engine::ComponentParameters TiltAnalytics::Parameters() const {
  return {
      {Key(kSensorsComponents, "DeviceTiltPerfectVector"), deviceTiltPerfectVector},
      {Key(kSensorsComponents, "DeviceTiltAngleThreshold"), deviceTiltAngleThreshold},
      {Key(kSensorsComponents, "GravitySensorMovementThreshold"), gravitySensorMovementThreshold},
      {Key(kSensorsComponents, "DeviceTiltSampleSize"), deviceTiltSampleSize},
  };
}

}  // namespace orvessa::pose
