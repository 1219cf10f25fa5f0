/*
 * Makes the localisation types known to the engine under string names, data assets through
 * AddAsset and scene components through AddComponent.
 */
#include "framework/text/register_locale_types.h"

#include "engine/content/types.h"
#include "framework/text/excel_text_data.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/text/text_alias_replace_data.h"
#include "framework/text/text_alias_replacer.h"
#include "framework/text/text_asset_list_data.h"
#include "framework/text/text_dictionary.h"

namespace CorvatApp {

// Covers the managers and the on-screen setters as well as the assets. The strings are separate
// from the C++ names, so renaming a class here must leave its string alone.
void RegisterLocaleTypes() {
  engine::Types::AddAsset<LocaleListData>("LocaleListData");
  engine::Types::AddAsset<TextAssetListData>("TextAssetListData");
  engine::Types::AddAsset<TextAliasReplaceData>("TextAliasReplaceData");
  engine::Types::AddAsset<ExcelTextData>("ExcelTextData");
  engine::Types::AddComponent<LocaleRepository>("LocaleRepository");
  engine::Types::AddComponent<TextDictionary>("TextDictionary");
  engine::Types::AddComponent<TextAliasReplacer>("TextAliasReplacer");
  engine::Types::AddComponent<FontRepository>("FontRepository");
  // The nested ReplaceData has no entry of its own; it is described as part of the replaceImages
  // field.
  engine::Types::AddAsset<LocalizedImageData>("LocalizedImageData");
  engine::Types::AddComponent<LocalizedTextSetter>("LocalizedTextSetter");
  // Registered beside its base class, and its Describe lists the inherited fields again together
  // with its own.
  engine::Types::AddComponent<CaptionLocalizedTextSetter>("CaptionLocalizedTextSetter");
  engine::Types::AddComponent<LocalizedImageReplacer>("LocalizedImageReplacer");
  engine::Types::AddComponent<LocalizeFontSwitcher>("LocalizeFontSwitcher");
}

}  // namespace CorvatApp
