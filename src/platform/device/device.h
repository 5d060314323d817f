#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/notification.h"
#include "platform/math/vector.h"

namespace orvessa {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The machine that the app runs on, and its screen.
class Device {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;

  /// Where the app keeps its files; made when first asked for. The XDG data folder by default.
  static const std::filesystem::path& DataFolder();
  static void SetDataFolder(std::filesystem::path folder);

  /// A two-letter code such as "he"; by default from the environment's locale.
  static const std::string& Language();
  static void SetLanguage(std::string language);

  /// In pixels; 540 x 960 until a window says otherwise.
  static Vector2Int ScreenSize();
  /// For the window, when it was resized.
  static void SetScreenSize(Vector2Int size);
  static Orientation GetOrientation();
  static bool IsLandscape();
  /// Turning between portrait and landscape gives the screen the size it last had that way (at first 1280 x 720).
  static void SetOrientation(Orientation orientation);
  /// Frames a second that the screen shows; 60 where no display says otherwise.
  static int RefreshRate();
  static void SetRefreshRate(int hertz);
  /// After the size or the orientation changed.
  static Notification<>& ScreenChanged();

  /// Seconds until the screen may sleep, or one of the two constants.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);

  /// Whether a development editor hosts the app. False in real runs.
  static bool IsEditor();
  static void SetEditor(bool isEditor);

  /// Hands an http, https, mailto or market address to the desktop, without a shell. Others are refused with a warning.
  static void OpenUrl(std::string_view url);
  /// Replaces the desktop as the receiver: for tests and headless runs.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

}  // namespace orvessa
