/*
 * A control that notifies its onClick listeners of clicks while it accepts input.
 */
#pragma once

#include "platform/ui/controls/selectable.h"

namespace orvessa {

class Button : public Selectable {
 public:
  Notification<> onClick;

  void OnPointerClick(const UiPointerEvent&) override {
    if (AcceptsInput()) onClick.Notify();
  }
};

}  // namespace orvessa
