#pragma once

#include "app/dialogs/dialog_manager.h"

namespace orvessa::test {

/// A dialog without a picture, which closes at once.
class FakeDialog : public app::DialogView {
 public:
  app::DialogRequest request;
  bool isOpen = false;

  void Setup(const app::DialogRequest& shown) override {
    request = shown;
    isOpen = true;
  }
  void CloseDialog(std::function<void()> onComplete) override {
    isOpen = false;
    onComplete();
  }

  void Confirm() const { request.positiveAction(); }
  void Decline() const { request.negativeAction(); }

  /// The open one that was made last; empty when there is none.
  static Ref<FakeDialog> Newest() {
    Ref<FakeDialog> newest;
    for (const Ref<FakeDialog>& dialog : Scene::FindAll<FakeDialog>()) {
      if (dialog->isOpen) newest = dialog;
    }
    return newest;
  }
};

inline void BuildFakeDialog(SceneObject& root) { root.Add<FakeDialog>(); }

/// Add one to the scene, and the dialog manager shows FakeDialogs.
class FakeDialogHost : public Component, public app::ScreenDialogHost {
 public:
  bool reusesOpenDialog = false;  ///< As the screen stack does.
  int layerClosings = 0;

  Ref<app::DialogView> ShowDialog(const Template&, std::function<void()>) override {
    if (reusesOpenDialog && FakeDialog::Newest()) return FakeDialog::Newest();
    return Instantiate(BuildFakeDialog, &Object()).Get<FakeDialog>();
  }
  void CloseDialog(bool) override { ++layerClosings; }
};

}  // namespace orvessa::test
