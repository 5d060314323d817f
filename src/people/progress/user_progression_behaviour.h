#pragma once

#include "platform/scene/component.h"

namespace orvessa::people {

/// Base of the widgets that show stars, level and rank. It redraws when it is enabled, if there is progression to show.
class UserProgressionBehaviour : public Component {
 public:
  bool autoUpdateUI = false;  ///< Also redraws after every change of progress.

  virtual void UpdateUI() {}
  /// Skips the redraw of the next enabling, for a widget that is about to animate from what it shows.
  void DontUpdateOnComponentEnabled(bool dontUpdate) { dontUpdateOnEnabled_ = dontUpdate; }

 protected:
  void OnEnable() override;

 private:
  bool dontUpdateOnEnabled_ = false;
};

}  // namespace orvessa::people
