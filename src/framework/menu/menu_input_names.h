#pragma once
// The input player that drives the menu screens and the names of its menu
// actions, as the input configuration spells them. Screens that read the pad
// themselves take them as their own.

namespace CorvatApp {

struct MenuInputNames {
  static constexpr const char* PlayerName = "Player0";
  static constexpr const char* InputActionMoveUp = "Menu Move Up";
  static constexpr const char* InputActionMoveDown = "Menu Move Down";
  static constexpr const char* InputActionMoveLeft = "Menu Move Left";
  static constexpr const char* InputActionMoveRight = "Menu Move Right";
  static constexpr const char* InputActionDecision = "Menu Decision";
  static constexpr const char* InputActionBack = "Menu Back";
};

}  // namespace CorvatApp
