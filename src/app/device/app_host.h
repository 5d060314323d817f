#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvessa::app {

enum class PermissionAnswer { Granted, Denied, DeniedForGood };

/// The operating system's side of the installed app. This base class is a desktop, where the camera needs no
/// permission and the app has no settings page; a phone or a test installs a subclass.
class AppHost {
 public:
  virtual ~AppHost() = default;

  static AppHost& Current();
  /// Before the first scene loads.
  static void Install(std::shared_ptr<AppHost> host);

  /// The version name of the installed package.
  virtual std::string VersionName() const;
  /// Throws when the page cannot be opened.
  virtual void OpenAppSettings();

  virtual bool HasCameraPermission() const { return true; }
  /// Puts the system's question. The answer comes on the main thread, perhaps at once.
  virtual void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer);
};

}  // namespace orvessa::app
