#pragma once

#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::screens {

enum class FadeOutType { DefaultMaterial, TextElement, Custom };

/// Fades a 3D object or a 3D text between a dim and a full alpha, keeping its colour.
class FadeComponent final : public Component {
 public:
  Ref<TextRenderer> text;  ///< Faded in place of the object's renderer when set.
  FadeOutType fadeOutType = FadeOutType::DefaultMaterial;
  float duration = 0.5f;
  float fadeOutAlpha = 0.25f, fadeInAlpha = 1;
  /// The ends of a `Custom` fade, which dims the material's inner and outline colours.
  float borderFadeOutAlpha = 0, borderFadeInAlpha = 0.75f;

  void FadeIn();
  void FadeOut();
  /// To `fadeOutAlpha`, whatever the type.
  void FadeOutInstant();
  float Alpha() const { return alpha_; }

 private:
  void OnCreate() override;
  void FadeTo(float alpha);
  void Apply();

  float alpha_ = 1;
  Ref<Renderer> renderer_;
  Tween fade_;
};

enum class PivotAxis { Free, X, Y };

/// Keeps its object turned the way the camera looks, whole or only about one of its own axes.
class BillboardComponent final : public Component {
 public:
  PivotAxis pivotAxis = PivotAxis::Free;
  Ref<Camera> camera;  ///< The main camera on creation.

  Quaternion DefaultRotation() const { return defaultRotation_; }

 private:
  void OnCreate() override;
  void OnLateFrame() override;

  Quaternion defaultRotation_;
};

/// Slides a UI element up or down from where it stood before its first frame; it keeps that sideways place.
class AnchorTweenerComponent final : public Component {
 public:
  Vector2 InitialAnchoredPosition() const { return initial_; }
  /// Reaches `y` after `seconds`.
  void MoveY(float y, float seconds);
  void MoveToInitialYPosition(float seconds) { MoveY(initial_.y, seconds); }

 private:
  void OnFirstFrame() override;

  Vector2 initial_;
  Tween move_;
};

/// A row of stars, each shown in its achieved or its empty form.
class StarsContainerComponent final : public Component {
 public:
  std::vector<Ref<SceneObject>> emptyStars, achievedStars;  ///< Of one length.

  /// Stars from `maxStars` on are left as they are.
  void ShowAchievedStars(int maxStars, int fullStars);
};

/// The top bar's count of stars toward the next level, as a label such as 3/10 and a filled bar.
class BarDisplayComponent final : public Component {
 public:
  Ref<Text> label;
  Ref<Image> barImage;

  int Value() const { return value_; }
  void SetValue(int value, int forNextLevel, int thresholdForNextLevel);
  void SetText(int value, int maxValue);

 private:
  int value_ = 0;
};

}  // namespace orvessa::screens
