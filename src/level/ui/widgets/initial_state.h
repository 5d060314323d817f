#pragma once

#include "platform/scene/component.h"

namespace orvessa::level {

/// Takes a fixed place among its siblings when it is created.
class OrderInParent : public Component {
 public:
  int index = 0;

 private:
  void OnCreate() override;
};

/// Shows or hides its object's canvas group when it is created.
class ShowOnAwake : public Component {
 public:
  bool visible = false;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::level
