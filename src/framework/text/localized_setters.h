#pragma once
// Small components that put the current language on screen: a text id on a
// text element (typed in character by character by the caption variant), a
// sprite per language, and the language's font. Each one raises a flag on a
// change and serves it on the first frame on which neither texts nor fonts
// load, so that a label never shows a new text in an old font.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_services.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp {

// True while texts or fonts are loading: the setters wait.
bool IsLocalizationLoading();

class LocalizedTextSetter : public engine::Component, public ITextIdTarget {
 public:
  std::string textAssetKey;
  std::string textId;

  const std::string& TextAssetKey() const { return textAssetKey; }
  const std::string& TextId() const { return textId; }
  bool IsReplacingText() const { return isReplacingText_; }
  void SetIsReplacingText(bool on) { isReplacingText_ = on; }
  bool IsUpdateText() const { return isUpdateText_; }
  void SetIsUpdateText(bool on) { isUpdateText_ = on; }

  // The text of the field `textId` in the table `textAssetKey`; the argument
  // is not read (ReplaceTextId sets the field first).
  std::optional<std::string> FindText(const std::string& id) const;
  // Applies a text; false when there was nothing to apply.
  virtual bool UpdateText(const std::optional<std::string>& newText);
  void ReplaceTextId(const std::string& id) override;

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<LocalizedTextSetter>& d);

 protected:
  engine::ui::TextLook* Label() const;

  engine::rx::Disposables disposables_{this};

 private:
  bool started_ = false;
  bool isReplacingText_ = false;
  bool isUpdateText_ = false;
};

// Types its text in: one more character (16-bit unit) every `captionSpeed`
// frames, with no alias replacement.
class CaptionLocalizedTextSetter final : public LocalizedTextSetter {
 public:
  int captionSpeed = 2;
  std::string text;

  bool UpdateText(const std::optional<std::string>& newText) override;
  static void Describe(engine::Describer<CaptionLocalizedTextSetter>& d);

 private:
  // One run at a time: a new text ends the run that was typing the old one.
  engine::rx::Subscription run_;
};

class LocalizedImageData : public engine::DataAsset {
 public:
  struct ReplaceData {
    LocaleListData::Language language = LocaleListData::Language::Ja;
    const engine::Sprite* sprite = nullptr;
    static void Describe(engine::Describer<ReplaceData>& d) {
      d.Field("language", &ReplaceData::language);
      d.Field("sprite", &ReplaceData::sprite);
    }
  };
  std::vector<ReplaceData> replaceImages = std::vector<ReplaceData>(10);

  static void Describe(engine::Describer<LocalizedImageData>& d) {
    d.Field("replaceImages", &LocalizedImageData::replaceImages);
  }
};

class LocalizedImageReplacer : public engine::Component {
 public:
  static constexpr LocaleListData::Language DefaultLanguage = LocaleListData::Language::En;

  const LocaleListData* localeListData = nullptr;
  const LocalizedImageData* localizedImageData = nullptr;
  bool isUpdateImage = false;

  bool Replace(const std::string& language);
  void ReplaceSprite(const engine::Sprite* sprite);

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<LocalizedImageReplacer>& d);

 private:
  bool started_ = false;
  engine::rx::Disposables disposables_{this};
};

class LocalizeFontSwitcher : public engine::Component {
 public:
  bool isUseOutlineMat = false;

  bool IsUpdateFont() const { return isUpdateFont_; }
  void SetIsUpdateFont(bool on) { isUpdateFont_ = on; }
  // Applies the current font; false while none is loaded.
  bool UpdateFont();

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<LocalizeFontSwitcher>& d);

 private:
  void Begin();
  bool started_ = false;
  bool isUpdateFont_ = false;
  engine::rx::Disposables disposables_{this};
};

}  // namespace CorvatApp
