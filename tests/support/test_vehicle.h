/*
 * Gives tests a drivable that keeps a written record: mounting, carrying, dismounting and the two
 * frame hooks append a text to one list, so a test can compare the whole order of events. Mounting
 * and dismounting make their note first and then pass the cart on to the driver. The force calls
 * do nothing and the speed stays 0.
 */
#pragma once

#include <string>
#include <vector>

#include "player/core/player_character_controller.h"
#include "player/vehicles/driveable_behaviour.h"

namespace orvessa::test {

/// A vehicle that seats its driver at (0, 1, -0.5), turned half round, and notes what it is asked to do in `calls`.
struct Cart : player::DriveableBehaviour {
  struct Ride : player::PlayerBehaviour {
    int updates = 0;
    void Setup(player::IPlayerController&, const std::vector<player::AttributeInfo>&) override {}
    void OnVisualsUpdate(player::IPlayerController&) override {}
    // Counted here rather than noted in `calls`, so these updates do not disturb the order
    // recorded there.
    void Update() override { ++updates; }
    void UpdateWhenDisabled() override {}
    void LateUpdate() override {}
    std::optional<std::string> GetHint() const override { return std::nullopt; }
  };

  Ride ride;
  std::vector<std::string> calls;

  void AddThrustForce(float) override {}
  void AddHorizontalForce(float) override {}
  void AddVerticalForce(float) override {}
  void AddHorizontalRotationForce(float) override {}
  void AddVerticalRotationForce(float) override {}
  void Break(float) override {}
  float GetCurrentSpeed() const override { return 0; }
  void MountPlayer(player::CanDrive& driver, bool autoChangeCamera, bool useSeat) override {
    // Both flags must be set for the longer text; one of them alone still reads as a plain mount.
    calls.push_back(autoChangeCamera && useSeat ? "mount with camera and seat" : "mount");
    driver.MountDrivable(*this);
  }
  void MountCarried(SceneObject& carried) override { calls.push_back("carry " + carried.name); }
  void DismountPlayer(player::CanDrive& driver) override {
    calls.push_back("dismount");
    driver.DismountDrivable(*this);
  }
  player::PlayerBehaviour& GetPlayerBehaviour() override { return ride; }
  Vector3 GetDriverPosition() const override { return {0, 1, -0.5f}; }
  Quaternion GetDriverRotation() const override { return Quaternion::Euler({0, 180, 0}); }

 private:
  // The text depends on the health at that moment, so the record shows from which frame on it had
  // run out.
  void OnUpdate() override { calls.push_back(HasMoreHealth() ? "update" : "update drained"); }
  void OnLateUpdate() override { calls.push_back("late"); }
};

}  // namespace orvessa::test
