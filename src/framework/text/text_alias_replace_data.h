#pragma once
// Words in shown texts that stand for something the platform names in its
// own way: each alias is replaced, in table order, before a text is shown.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class TextAliasReplaceData : public engine::DataAsset {
 public:
  struct AliasReplaceData {
    std::string aliasText;  // never empty
    std::string replaceText;
    static void Describe(engine::Describer<AliasReplaceData>& d) {
      d.Field("aliasText", &AliasReplaceData::aliasText).Required();
      d.Field("replaceText", &AliasReplaceData::replaceText);
    }
  };

  std::vector<AliasReplaceData> aliasReplaceDatas;

  // Each pair in order replaces every occurrence of its alias, left to
  // right without overlaps; a later pair works on the earlier ones' result.
  std::string Replace(std::string text) const;

  static void Describe(engine::Describer<TextAliasReplaceData>& d) {
    d.Field("aliasReplaceDatas", &TextAliasReplaceData::aliasReplaceDatas);
  }
};

}  // namespace CorvatApp
