#pragma once
// What the menu framework asks of the rest of the game, in one place: the
// menu sounds, the save of the current slot, the caption of the menu root,
// the pad actions of the menu player and the number of touches down. The
// sound player, the save manager and the settings install their parts when
// they start; until then the defaults play nothing, save nothing and read
// the input system.

#include <functional>
#include <string>
#include <string_view>

namespace CorvatApp {

enum class MenuSoundCue { Decision, Select, Cancel };

// The pad and keyboard actions of one input player.
struct IMenuActionSource {
  virtual ~IMenuActionSource() = default;
  virtual bool GetButtonDown(std::string_view action) const = 0;
  virtual bool GetButton(std::string_view action) const = 0;
  virtual bool GetButtonUp(std::string_view action) const = 0;
};

class MenuServices {
 public:
  static std::function<void(MenuSoundCue)>& SoundPlayer();
  static void PlaySound(MenuSoundCue cue) {
    if (auto& play = SoundPlayer()) play(cue);
  }
  // Saves the current slot; with the dirty check only when its settings changed.
  static std::function<void(bool dirtyCheck)>& SaveRequest();
  // The text id of the current menu root's caption.
  static std::function<std::string()>& RootHeadCaption();
  // The actions of an input player by name; null when there is none.
  static std::function<const IMenuActionSource*(std::string_view player)>& ActionSource();
  static const IMenuActionSource* Actions(std::string_view player);
  static std::function<int()>& TouchCountSource();
  static int TouchCount();
  // Back to the defaults.
  static void Reset();
};

// A component that shows a text by its id in the current language.
struct ITextIdTarget {
  virtual ~ITextIdTarget() = default;
  virtual void ReplaceTextId(const std::string& textId) = 0;
};

}  // namespace CorvatApp
