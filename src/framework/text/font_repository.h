#pragma once
// The font manager of the persistent scene: whenever the language changes it
// loads that language's font and outline from the "fontsdf" bundle and
// publishes them. A change seen while a load runs is taken up when it ends,
// so that the screen comes to show the language last chosen.

#include <memory>
#include <string>

#include "engine/rx/routine.h"
#include "engine/rx/subject.h"
#include "engine/text/font_asset.h"
#include "framework/asset_bundle_manager.h"
#include "framework/singleton_component.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp {

class FontRepository : public SingletonComponent<FontRepository> {
 public:
  static constexpr const char* AssetBundleName = "fontsdf";

  const LocaleListData* localeListData = nullptr;
  engine::rx::ReactiveProperty<const engine::text::FontAsset*> rpFont{nullptr};
  engine::rx::ReactiveProperty<const engine::text::TextOutlineStyle*> rpOutlineMat{nullptr};

  bool IsRunning() const { return isRunning_; }
  bool IsAsyncLoad() const { return isAsyncLoad_; }
  void SetIsAsyncLoad(bool on) { isAsyncLoad_ = on; }
  void LoadAssetBundle();
  void KeepAssetBundle() { isKeepAssetBundle_ = true; }
  void UnloadAssetBundle();
  // Starts loading the font of a language name.
  void SetFont(const std::string& language);

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<FontRepository>& d);

 private:
  engine::rx::Routine FontLoad(std::string font, std::string material);
  std::string LanguageNow() const;

  BundlePtr assetBundle_;
  bool isKeepAssetBundle_ = false;
  bool isLoadingAssetBundle_ = false;
  bool isRunning_ = false;
  bool isAsyncLoad_ = false;
  std::string currentFontName_;
  std::string loadedLanguage_;
  int lastIndex_ = -1;
  engine::rx::Disposables disposables_{this};
};

}  // namespace CorvatApp
