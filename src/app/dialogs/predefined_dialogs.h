#pragma once

#include <functional>
#include <string>

/// The dialogs that several parts of the app share. Any action may be empty.
namespace orvessa::app::PredefinedDialogs {

void ShowRequireConnectionOnFirstStart(std::function<void()> onOk);
void ShowOtherErrorDialog(std::function<void()> onOk = nullptr);
void ShowInfoDialog(std::string titleKey, std::string labelKey, std::function<void()> onOk = nullptr,
                    std::string okButtonKey = "dialog_button_ok", bool dialogTextAsKeys = true);
/// Counts as cancelled when no dialog can be shown.
void ShowConfirmDialog(std::string titleKey, std::string bodyKey, std::function<void()> onOk,
                       std::function<void()> onCancel = nullptr, std::string okKey = "dialog_button_ok",
                       std::string cancelKey = "dialog_button_cancel", bool dialogTextAsKeys = true,
                       bool useWarringPositiveLabelColor = false);

}  // namespace orvessa::app::PredefinedDialogs
