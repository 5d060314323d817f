#pragma once

namespace orvessa {

/// The process-wide drawing budget. Changes apply to the next frame.
struct QualitySettings {
  static QualitySettings& Get();

  /// 0: hard low-resolution shadows, no anti-aliasing. 1: soft shadows, anti-aliasing. 2 and 3: finer shadows.
  int level = 1;
  /// The size of the 3D picture as a share of a phone's screen (1080 x 1920), or of the window when that is larger.
  /// It never exceeds the window. The UI is always drawn at full resolution.
  float renderScale = 1;
  /// A further share (0..1) of the window's size for the 3D picture: the "screen resolution" of a profile.
  float resolutionFactor = 1;
  float shadowDistance = 45;  ///< Metres from the camera within which shadows fall; 0 for none.
  int targetFrameRate = 60;   ///< The window's frame cap; 0 or less for none.
  int vsyncCount = 0;         ///< Vertical blanks to wait for each frame.
  bool outlines = true;       ///< Whether the materials' outlines are drawn.

  /// The share of a screen's width and height at which the 3D picture is drawn.
  float SceneScale(int screenWidth, int screenHeight) const;
  int Samples() const { return level >= 1 ? 4 : 1; }
  bool SoftShadows() const { return level >= 1; }
  int ShadowMapSize() const { return level <= 0 ? 512 : level == 1 ? 1024 : level == 2 ? 1536 : 2048; }
};

}  // namespace orvessa
