#pragma once

#include <string>

#include "app/users/user_data.h"
#include "platform/scene/component.h"

namespace orvessa::app {

/// Shows its object only to users who meet all of its conditions.
class AccessProtected : public Component {
 public:
  UserType userType = UserType::User;  ///< Physician: for therapists only.
  std::string featureFlag = "None";    ///< The name of a FeatureFlag; empty or "None" for no condition.
  bool developerOnly = false;
  bool enableByDefault = false;  ///< Whether it shows while the user or the role is unknown.

 private:
  void OnCreate() override;
  bool ShouldShow() const;
};

}  // namespace orvessa::app
