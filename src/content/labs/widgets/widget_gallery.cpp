/*
 * Registers three developers' scenes and builds the tabbed page of the first. That scene sets up
 * the app's main scene, then adds a component that runs late and opens the page on the app's
 * screen stack. Each tab pairs a button in the page's footer with a panel in its body, and the
 * sample functions fill the panels' scrolling columns.
 */
#include "content/labs/widgets/widget_gallery.h"

#include "content/app/app_content.h"
#include "content/kit/control_sheet.h"
#include "content/kit/kit.h"
#include "content/labs/widgets/samples.h"
#include "platform/scene/scene_loader.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/layout_fitter_fix.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::content {
namespace {

using screens::AppScreensManager;

// Has no behaviour of its own: it is the type by which OpenScreen names this page, and
// BuildGalleryScreen puts it on the page's root.
class WidgetGalleryScreen final : public Component {};

/// Gives the column of the tab's panel.
SceneObject& AddTab(const Page& page, screens::TabBarController& bar, const std::string& key, std::string_view icon) {
  SceneObject& face = AddColumn(bar, {.name = key, .gap = 0, .align = Alignment::Center, .color = Theme::kSurface});
  Grow(face);
  LayoutOf(face).minHeight = Theme::kTouchSize;
  auto& button = face.Add<screens::TabBarButton>();
  button.appAccentColor = Theme::kPrimary;
  button.tabIcon = AddIcon(face, icon);
  button.tabLabelTMP = AddLabel(face, key, Theme::kCaption.Bold());

  SceneObject& panel = AddColumn(page.body, {.name = "Panel"});
  Grow(panel);
  // Button and panel go in as one entry, so the order of the AddTab calls is the order of the
  // tabs.
  bar.tabs.push_back({button, panel.Add<screens::TabBarPanel>()});
  return AddScrollList(panel, {.padding = Insets::Symmetric(Theme::kMargin, Theme::kGap)}).content;
}

void BuildGalleryScreen(SceneObject& root) {
  root.Add<WidgetGalleryScreen>();
  root.Add<screens::LayoutFitterFix>();
  const Page page = MakePage(root, {.title = "gallery_title", .scrolls = false});
  // The page is made without scrolling because each panel has a scroll list. Those lists bring
  // their own margins, so the body's padding would only add to them.
  page.body.Get<VerticalLayoutGroup>().padding = {};
  Button& language = AddIconButton(page.header.actions, "translate", ButtonKind::Quiet, "Language");
  language.Keep(language.onClick.Add(AppScreensManager::SwitchLanguage));

  auto& bar = AddRow(page.footer, {.name = "Tabs"}).Add<screens::TabBarController>();
  // The widget samples also get the page's root, so that their popup can cover the whole page and
  // not just this tab's panel.
  AddWidgetSamples(AddTab(page, bar, "gallery_widgets", "tune"), root);
  AddCatalogSamples(AddTab(page, bar, "gallery_lists", "view-list"));
}

class GalleryOpener final : public Component {
 public:
  /// After the stack has opened its first screen.
  static constexpr int kExecutionOrder = 10;

 private:
  void OnFirstFrame() override {
    AppScreensManager::GetAppScreensManager(true)->OpenScreen<WidgetGalleryScreen>(BuildGalleryScreen, nullptr, false);
  }
};

}  // namespace

void RegisterWidgetGallery() {
  SceneLoader::Register("Scenes/WidgetGallery", [](SceneObject& root) {
    BuildMainScene(root);
    root.Add<GalleryOpener>();
  });
  SceneLoader::Register("Scenes/SkyGallery", BuildSkyGallery);
  SceneLoader::Register("Scenes/ControlSheet", [](SceneObject& root) { BuildControlSheet(root.AddChild("Sheet")); });
}

}  // namespace orvessa::content
