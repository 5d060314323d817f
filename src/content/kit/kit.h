#pragma once

/// The shared builders that every screen is composed from. They lay out by nesting, never by coordinates, localize by
/// key, and mirror themselves in Hebrew and Arabic. `control_sheet.cpp` shows most of them at work.
///
///     void BuildLogin(SceneObject& root) {
///       auto& login = root.Add<LoginController>();
///       const Page page = MakePage(root, {.title = "login_title", .back = true});
///       login.backBtn = page.header.back;
///       SceneObject& card = AddCard(page.body);
///       login.email = AddField(card, "login_email", {.content = InputContent::Email, .icon = "email"});
///       SceneObject& row = AddRow(card);
///       Grow(AddLabel(row, "login_no_account", Theme::kCaption));
///       login.signUpBtn = AddButton(row, "login_sign_up", {.kind = ButtonKind::Quiet});
///       login.loginBtn = AddButton(page.footer, "login_submit");
///     }

#include "content/kit/containers.h"
#include "content/kit/controls.h"
#include "content/kit/frames.h"
#include "content/kit/labels.h"
#include "content/kit/theme.h"
