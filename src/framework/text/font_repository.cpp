/*
 * Keeps the published font and outline in step with the chosen language. OnUpdate polls the locale
 * and calls SetFont, which looks up the names and starts FontLoad; that routine obtains the
 * bundle, publishes both assets and releases the bundle unless it is to be kept. isRunning_ lets
 * one load proceed at a time, isLoadingAssetBundle_ does the same for the bundle, and
 * currentFontName_ holds the font last requested.
 */
#include "framework/text/font_repository.h"

#include <algorithm>

#include "engine/content/database.h"
#include "engine/core/log.h"
#include "framework/text/locale_repository.h"

namespace CorvatApp {
namespace {
// The compiled fonts and outline styles are data assets under this folder.
constexpr const char* kFontFolder = "Fonts/";
}  // namespace

void FontRepository::Describe(engine::Describer<FontRepository>& d) {
  d.Field("localeListData", &FontRepository::localeListData).Required();
  d.Operation("LoadAssetBundle", &FontRepository::LoadAssetBundle);
  d.Operation("KeepAssetBundle", &FontRepository::KeepAssetBundle);
  d.Operation("UnloadAssetBundle", &FontRepository::UnloadAssetBundle);
}

std::string FontRepository::LanguageNow() const {
  LocaleRepository* locale = LocaleRepository::Instance();
  return locale ? locale->Language() : std::string();
}

void FontRepository::OnStart() {
  LoadAssetBundle();
}

void FontRepository::OnUpdate() {
  LocaleRepository* locale = LocaleRepository::Instance();
  if (!locale) return;
  // Covers the first load, when nothing is published or requested. SetFont fills currentFontName_,
  // which stops this from firing every frame.
  if (!rpFont.Value() && !rpOutlineMat.Value() && !isRunning_ && currentFontName_.empty()) {
    SetFont(locale->Language());
  }
  int index = locale->LanguageIndex();
  // A change during a load is not recorded here, so it is not lost; FontLoad checks for it at its
  // end.
  if (index != lastIndex_ && !isRunning_) {
    lastIndex_ = index;
    SetFont(locale->Language());
  }
}

void FontRepository::LoadAssetBundle() {
  if (assetBundle_ || isLoadingAssetBundle_) return;
  isLoadingAssetBundle_ = true;
  // An empty result leaves the bundle null but still clears the loading flag, which FontLoad's
  // waits depend on.
  AssetBundleManager::LoadAsObservable({AssetBundleName}).Subscribe(disposables_, [this](const BundleArray& bundles) {
    assetBundle_ = bundles.empty() ? nullptr : bundles.front();
    isLoadingAssetBundle_ = false;
  });
}

void FontRepository::UnloadAssetBundle() {
  // Cancels an earlier KeepAssetBundle, even when no bundle is held.
  isKeepAssetBundle_ = false;
  if (assetBundle_) {
    AssetBundleManager::Unload({AssetBundleName});
    assetBundle_.reset();
  }
}

void FontRepository::SetFont(const std::string& language) {
  if (!localeListData) return;
  auto it = std::find(localeListData->languages.begin(), localeListData->languages.end(), language);
  if (it == localeListData->languages.end()) return;
  auto i = static_cast<std::size_t>(it - localeListData->languages.begin());
  // The font and outline lists run parallel to languages, so each needs an entry at every
  // language's position.
  const std::string& font = localeListData->fonts[i];
  // Languages that share a font share its load.
  if (font == currentFontName_) return;
  currentFontName_ = font;
  StartRoutine(FontLoad(font, localeListData->outlineMatNames[i]));
}

// Takes its strings by value, because the routine continues after SetFont has returned.
engine::rx::Routine FontRepository::FontLoad(std::string font, std::string material) {
  co_await engine::rx::WaitWhile([this] { return isRunning_; });
  isRunning_ = true;
  std::string language = LanguageNow();
  // Observers see null from here until the new assets are published.
  rpFont.SetValue(nullptr);
  rpOutlineMat.SetValue(nullptr);
  // Lets a bundle load already under way finish before deciding whether to start another. The
  // second wait also ends when loading stops without a bundle, so a failure cannot hang the
  // routine.
  co_await engine::rx::WaitWhile([this] { return isLoadingAssetBundle_; });
  if (!assetBundle_) LoadAssetBundle();
  co_await engine::rx::WaitUntil([this] { return assetBundle_ != nullptr || !isLoadingAssetBundle_; });
  if (isAsyncLoad_) co_await engine::rx::NextFrame();
  engine::ContentDatabase& db = engine::ContentDatabase::Current();
  std::string fontPath = kFontFolder + font;
  // A missing asset publishes null instead of being requested.
  rpFont.SetValue(db.HasAsset(fontPath) ? db.Load<engine::text::FontAsset>(fontPath) : nullptr);
  std::string materialPath = kFontFolder + material;
  rpOutlineMat.SetValue(db.HasAsset(materialPath) ? db.Load<engine::text::TextOutlineStyle>(materialPath) : nullptr);
  if (!isKeepAssetBundle_) UnloadAssetBundle();
  isRunning_ = false;
  loadedLanguage_ = language;
  // A language chosen while this ran is taken up now.
  if (LocaleRepository* locale = LocaleRepository::Instance()) {
    // Recording the index keeps OnUpdate from handling the same change again. If French was
    // loading and Japanese is now chosen, SetFont starts that load, unless both share a font.
    lastIndex_ = locale->LanguageIndex();
    if (locale->Language() != language) SetFont(locale->Language());
  }
}

}  // namespace CorvatApp
