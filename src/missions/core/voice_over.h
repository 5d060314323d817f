#pragma once

#include <functional>
#include <limits>
#include <string>

#include "platform/scene/component.h"

/// Speech for requirements. `onLoad` gets the clip's length in seconds, or 0 when nothing is spoken; it is not called
/// once `owner` is gone, so it may capture the owner's `this`.
namespace orvessa::missions::VoiceOver {

using OnLoad = std::function<void(float length)>;

/// Cuts off what is being said, unless that is about to end.
void Instruct(Component& owner, std::string key, OnLoad onLoad = nullptr);
/// Gives way to what is being said, unless that is about to end.
void Remark(Component& owner, std::string key, OnLoad onLoad = nullptr);
/// Waits for `delay` seconds and then for silence. One that outlasts `timeToLive` is dropped.
void Queue(Component& owner, std::string key, float delay, OnLoad onLoad = nullptr,
           float timeToLive = std::numeric_limits<float>::max());

}  // namespace orvessa::missions::VoiceOver
