#pragma once

#include <functional>

#include "platform/animation/tween/ease.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// How a popup's panel grows in over its darkened background and shrinks away again.
struct PopupScale {
  float showSeconds = 0.4f;
  Ease showEase = kDefaultEase;
  float closeSeconds = 0.4f;
  Ease closeEase = kDefaultEase;
  float fadeOutSeconds = 0.4f;
  float backgroundAlpha = 0.9f;

  /// The panel and the background at scale zero, as a popup stands before it is first shown.
  static void Collapse(SceneObject* panel, Image* background);
  /// Scales the panel in; the background appears at once and fades in beside it. The animation belongs to `owner`.
  void PlayShow(Component& owner, SceneObject* panel, Image* background) const;
  /// Scales the panel out while the background fades away, collapses the background, then calls `done`.
  void PlayClose(Component& owner, SceneObject* panel, Image* background, std::function<void()> done) const;
};

}  // namespace orvessa::screens
