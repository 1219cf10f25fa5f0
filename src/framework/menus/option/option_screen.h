#pragma once
// What the option screens share: asking a yes/no question with the input
// off, and passing on the values their selectors and sliders raise.

#include <functional>

#include "engine/rx/disposable.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp::OptionScreen {

// Input off and the question shown; the first answer runs `answered` (the
// subscription ends there). Without a dialog manager the answer is no.
void Ask(MenuCommonView& view, const char* textId, engine::rx::Disposables& owner, std::function<void(bool)> answered);

// Each value a selector or slider raises reaches `apply`; a slider's twice
// when keys move it, so `apply` stores only a change.
void BindValue(MenuItemSelector* selector, engine::rx::Disposables& owner, std::function<void(int)> apply);
void BindValue(MenuItemSlider* slider, engine::rx::Disposables& owner, std::function<void(float)> apply);

}  // namespace CorvatApp::OptionScreen
