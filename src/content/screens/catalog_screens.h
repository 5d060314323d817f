#pragma once

namespace orvessa::screens {
class AppScreensManager;
}

namespace orvessa::content {

/// Gives the stack the templates of the main screen and of the screens that open from it.
void SetCatalogTemplates(screens::AppScreensManager& stack);

}  // namespace orvessa::content
