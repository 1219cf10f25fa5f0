/*
 * Carries the current language and font from the managers to the components of one scene object.
 * The watched values are polled through Instance(), and their subscriptions do no more than raise
 * a flag, which OnUpdate serves later. Texts go from FindText to the virtual UpdateText, where the
 * base class replaces aliases and sets the label at once, while the caption class starts a timed
 * run instead. Pictures are matched by language name with a fixed fallback, and fonts follow
 * FontRepository rather than the language.
 */
#include "framework/text/localized_setters.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/rx/frame.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/text/font_repository.h"
#include "framework/text/text_alias_replacer.h"
#include "framework/text/text_dictionary.h"

namespace CorvatApp {
namespace {

// The first `units` UTF-16 code units of a text, never half a pair.
std::string Utf16Prefix(const std::string& text, std::int64_t units) {
  // A character above U+FFFF counts as two units and is left out whole when only one fits: "a"
  // followed by an emoji, cut at 2 units, gives "a", since 1 + 2 > 2.
  std::string out;
  std::int64_t used = 0;
  for (char32_t cp : engine::text::DecodeUtf8(text)) {
    std::int64_t width = cp > 0xFFFF ? 2 : 1;
    if (used + width > units) break;
    used += width;
    engine::text::AppendUtf8(out, cp);
  }
  return out;
}

std::int64_t Utf16Length(const std::string& text) {
  std::int64_t n = 0;
  for (char32_t cp : engine::text::DecodeUtf8(text))
    n += cp > 0xFFFF ? 2 : 1;
  return n;
}

// Looked up on each call: the setters outlive no manager, but must not keep one that is gone.
std::string CurrentLanguage() {
  TextDictionary* texts = TextDictionary::Instance();
  // With no dictionary the language is the empty string, which LocalizedImageReplacer::Replace
  // takes as no language at all.
  return texts ? texts->rpCurrentLanguage().Value() : std::string();
}

}  // namespace

bool IsLocalizationLoading() {
  TextDictionary* texts = TextDictionary::Instance();
  FontRepository* fonts = FontRepository::Instance();
  // A manager that does not exist counts as not loading, so it does not hold the setters back.
  return (texts && texts->IsRunning()) || (fonts && fonts->IsRunning());
}

// ---------------------------------------------------------------------------

void LocalizedTextSetter::Describe(engine::Describer<LocalizedTextSetter>& d) {
  d.Field("textAssetKey", &LocalizedTextSetter::textAssetKey);
  d.Field("textId", &LocalizedTextSetter::textId);
  d.Operation("ReplaceTextId", &LocalizedTextSetter::ReplaceTextId);
}

engine::ui::TextLook* LocalizedTextSetter::Label() const {
  return Object().GetComponent<engine::ui::TextLook>();
}

std::optional<std::string> LocalizedTextSetter::FindText(const std::string&) const {
  // An empty id gives an empty text, which UpdateText turns down, so the label keeps what it
  // shows.
  if (textId.empty()) return std::string();
  TextDictionary* texts = TextDictionary::Instance();
  if (!texts) return std::nullopt;
  return texts->Find(textAssetKey, textId);
}

bool LocalizedTextSetter::UpdateText(const std::optional<std::string>& newText) {
  // False tells OnUpdate to keep its flag raised, so a text that is not found is looked up again
  // on the next frame.
  if (!newText || newText->empty()) return false;
  std::string shown = *newText;
  if (TextAliasReplacer* aliases = TextAliasReplacer::Instance()) shown = aliases->Replace(std::move(shown));
  engine::ui::TextLook* label = Label();
  if (label && label->text != shown) label->text = std::move(shown);
  // True even when there is no label or the text was already shown: the request counts as served
  // and is not retried.
  return true;
}

void LocalizedTextSetter::ReplaceTextId(const std::string& id) {
  textId = id;
  // Applied at once, without waiting for the flag or the loading check. The call is virtual, so on
  // a caption a different text starts typing from the beginning.
  UpdateText(FindText(id));
}

void LocalizedTextSetter::OnStart() {
  if (!TextDictionary::Instance()) return;
  started_ = true;
  // Raised by hand so that the first text does not depend on the language changing.
  isUpdateText_ = true;
  engine::rx::ObserveEveryValueChanged(CurrentLanguage).Subscribe(disposables_, [this](const std::string&) {
    isUpdateText_ = true;
  });
}

void LocalizedTextSetter::OnUpdate() {
  if (!started_ || !isUpdateText_ || IsLocalizationLoading()) return;
  if (UpdateText(FindText(textId))) isUpdateText_ = false;
}

// ---------------------------------------------------------------------------

void CaptionLocalizedTextSetter::Describe(engine::Describer<CaptionLocalizedTextSetter>& d) {
  d.Field("textAssetKey", &LocalizedTextSetter::textAssetKey);
  d.Field("textId", &LocalizedTextSetter::textId);
  d.Operation("ReplaceTextId", &LocalizedTextSetter::ReplaceTextId);
  d.Field("captionSpeed", &CaptionLocalizedTextSetter::captionSpeed);
  d.Field("text", &CaptionLocalizedTextSetter::text);
}

bool CaptionLocalizedTextSetter::UpdateText(const std::optional<std::string>& newText) {
  // The text already held is turned down too, so applying it again does not restart its typing.
  if (!newText || newText->empty() || *newText == text) return false;
  text = *newText;
  SetIsReplacingText(true);
  // Ticks n = 0, 1, 2 ... every captionSpeed frames, the first after
  // captionSpeed frames: tick n shows n units, the one past the end stops.
  struct Run {
    int frames = 0;
    std::int64_t tick = 0;  // -1 once the run has ended
  };
  // Shared by the predicate and the handler, so that the end marked in one is seen by the other.
  auto run = std::make_shared<Run>();
  // Zero or a negative speed becomes one tick per frame. The value is copied, so a change to
  // captionSpeed takes effect with the next text.
  int speed = std::max(1, captionSpeed);
  auto running = [run](const engine::rx::Unit&) { return run->tick >= 0; };
  run_ = engine::rx::EveryUpdate().TakeWhile(running).Subscribe(
      [this, run, speed](const engine::rx::Unit&) {
        if (++run->frames < speed) return;
        run->frames = 0;
        // With a speed of 2 and the text "abc", frames 2, 4, 6 and 8 show 0, 1, 2 and 3 units. On
        // frame 10 n is 4, which is past the length, so the replacing flag drops one tick after
        // the whole text is on screen.
        std::int64_t n = run->tick++;
        if (Utf16Length(text) < n) {
          SetIsReplacingText(false);
          run->tick = -1;
          return;
        }
        // A character of two units takes two ticks: the first shows the same prefix as before, the
        // second adds it.
        if (engine::ui::TextLook* label = Label()) label->text = Utf16Prefix(text, n);
      },
      {}, this);
  return true;
}

// ---------------------------------------------------------------------------

void LocalizedImageReplacer::Describe(engine::Describer<LocalizedImageReplacer>& d) {
  d.Field("localeListData", &LocalizedImageReplacer::localeListData);
  d.Field("localizedImageData", &LocalizedImageReplacer::localizedImageData);
  d.Field("isUpdateImage", &LocalizedImageReplacer::isUpdateImage);
}

void LocalizedImageReplacer::OnStart() {
  if (!TextDictionary::Instance()) return;
  started_ = true;
  engine::rx::ObserveEveryValueChanged(CurrentLanguage).Subscribe(disposables_, [this](const std::string&) {
    isUpdateImage = true;
  });
}

void LocalizedImageReplacer::OnUpdate() {
  if (!started_ || !isUpdateImage || IsLocalizationLoading()) return;
  Replace(CurrentLanguage());
  // Lowered without asking for the result, since Replace returns true on each of its paths.
  isUpdateImage = false;
}

// Looks for the current language first and for DefaultLanguage second, skipping entries without a
// sprite. When neither pass finds one, the present picture stays.
bool LocalizedImageReplacer::Replace(const std::string& language) {
  if (!localizedImageData) return true;
  auto nameOf = [this](LocaleListData::Language l) -> std::string {
    // The unsigned cast turns a negative value into a huge one, so the single bound check below
    // covers both ends.
    auto i = static_cast<std::size_t>(l);
    if (!localeListData || i >= localeListData->languages.size()) return std::string();
    return localeListData->languages[i];
  };
  for (const auto& r : localizedImageData->replaceImages) {
    // The test for an empty language matters because nameOf also returns an empty string for an
    // unknown entry, and the two would otherwise match.
    if (r.sprite && !language.empty() && nameOf(r.language) == language) {
      ReplaceSprite(r.sprite);
      return true;
    }
  }
  for (const auto& r : localizedImageData->replaceImages) {
    // Compares the enumeration and not the name, so the fallback works without localeListData.
    if (r.sprite && r.language == DefaultLanguage) {
      ReplaceSprite(r.sprite);
      break;
    }
  }
  return true;
}

void LocalizedImageReplacer::ReplaceSprite(const engine::Sprite* sprite) {
  // An Image takes precedence; the SpriteRenderer is tried only on an object that has none.
  if (auto* image = Object().GetComponent<engine::ui::Image>()) {
    image->sprite = sprite;
    if (sprite) {
      // The native size is in canvas pixels, 100 to a unit, as the canvas draws
      // sprites: a picture rasterised at twice its size keeps its drawn size.
      if (auto* rect = Object().GetComponent<engine::ui::RectTransform>()) {
        // A 200 by 80 sprite at 200 pixels per unit becomes 100 by 40. The lower bound keeps a
        // zero pixelsPerUnit from dividing by zero.
        const engine::Vec2 native = sprite->size * (100.0f / std::max(sprite->pixelsPerUnit, 1e-3f));
        rect->SetSizeWithCurrentAnchors(true, native.x);
        rect->SetSizeWithCurrentAnchors(false, native.y);
      }
    }
  } else if (auto* renderer = Object().GetComponent<engine::SpriteRenderer>()) {
    renderer->SetSprite(sprite);
  }
}

// ---------------------------------------------------------------------------

void LocalizeFontSwitcher::Describe(engine::Describer<LocalizeFontSwitcher>& d) {
  d.Field("isUseOutlineMat", &LocalizeFontSwitcher::isUseOutlineMat);
}

void LocalizeFontSwitcher::OnStart() {
  // A switcher made before the managers' scene (the boot scene's) starts once the fonts are there.
  if (!FontRepository::Instance()) return;
  Begin();
}

void LocalizeFontSwitcher::Begin() {
  started_ = true;
  isUpdateFont_ = true;
  // Watches the font itself, so the flag rises when a new font is in place and not merely when the
  // language changes.
  engine::rx::ObserveEveryValueChanged([]() -> const engine::text::FontAsset* {
    FontRepository* fonts = FontRepository::Instance();
    return fonts ? fonts->rpFont.Value() : nullptr;
  }).Subscribe(disposables_, [this](const engine::text::FontAsset*) { isUpdateFont_ = true; });
}

void LocalizeFontSwitcher::OnUpdate() {
  // Covers a start that found no FontRepository. Begin sets started_, so it subscribes only once.
  if (!started_ && FontRepository::Instance()) Begin();
  if (!started_ || !isUpdateFont_ || IsLocalizationLoading()) return;
  if (UpdateFont()) isUpdateFont_ = false;
}

bool LocalizeFontSwitcher::UpdateFont() {
  FontRepository* fonts = FontRepository::Instance();
  // Without a font the flag stays raised and the next frame tries again.
  if (!fonts || !fonts->rpFont.Value()) return false;
  if (engine::ui::TextLook* label = Object().GetComponent<engine::ui::TextLook>()) {
    label->font = fonts->rpFont.Value();
    // Without isUseOutlineMat the label keeps the outline style it already has.
    if (isUseOutlineMat) label->outlineStyle = fonts->rpOutlineMat.Value();
  }
  return true;
}

}  // namespace CorvatApp
