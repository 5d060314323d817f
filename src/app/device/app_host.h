#pragma once

#include <memory>
#include <string>

#include "platform/device/camera_permission.h"

namespace orvessa::app {

/// The operating system's side of the installed app. This base class is a desktop, where the camera needs no
/// permission and the app has no settings page; a phone or a test installs a subclass.
class AppHost : public CameraPermission {
 public:
  static AppHost& Current();
  /// Before the first scene loads.
  static void Install(std::shared_ptr<AppHost> host);

  /// The version name of the installed package.
  virtual std::string VersionName() const;
  /// Throws when the page cannot be opened.
  virtual void OpenAppSettings();
};

}  // namespace orvessa::app
