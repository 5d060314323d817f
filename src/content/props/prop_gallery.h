#pragma once

namespace orvessa::content {

/// The scene "PropGallery", which shows every shared prop. The keys A and D step through its views.
void RegisterPropGallery();

}  // namespace orvessa::content
