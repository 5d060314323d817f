/*
 * Holds the settings of four motion sensors, a shake test and a tilt test as public fields with
 * defaults. Each class hands its identifier to the base class on construction and reports its
 * fields by overriding `Parameters()`. The sampling rate is a separate field in each sensor class,
 * so changing one sensor's rate leaves the others alone.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// The device's motion sensors.
namespace orvessa::pose {

class Accelerometer : public ComponentDescriptor {
 public:
  // Static and constexpr, so the constructor can pass it to the base class, which is built before
  // this class's own fields exist.
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.Accelerometer";

  // The default gives one sample every 100 ms.
  int samplingRate = 10;  ///< Per second.

  Accelerometer() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

class Gravity : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.Gravity";

  int samplingRate = 10;  ///< Per second.

  Gravity() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

class Gyroscope : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.Gyroscope";

  int samplingRate = 10;  ///< Per second.

  Gyroscope() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

class Magnetometer : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.Magnetometer";

  int samplingRate = 10;  ///< Per second.

  Magnetometer() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

class ShakeDetector : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.ShakeDetector";

  double accelerationThresholdParameter = 11;  ///< Higher is less sensitive.

  ShakeDetector() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Whether the device stands at the right angle.
class TiltAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.sensors.components.TiltAnalytics";

  // Whole numbers, so an angle in radians is multiplied by 1000 first: 950 is 0.95 radians, about
  // 54 degrees, and 300 is 0.3 radians, about 17 degrees.
  std::vector<int> deviceTiltPerfectVector = {0, 950, 300};  ///< Milliradians.
  // Not in the unit of the vector above: 0.2 here equals 200 there, about 11.5 degrees.
  float deviceTiltAngleThreshold = 0.2f;                     ///< Radians.
  float gravitySensorMovementThreshold = 0.1f;
  int deviceTiltSampleSize = 10;

  TiltAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
