/*
 * Gives the text setters one place to have aliases replaced. LocalizedTextSetter::UpdateText
 * passes each text through it just before comparing it with the label, while the caption setter
 * does not use it.
 */
#pragma once
// Rewrites alias words in shown texts through the platform family's
// replacement table; the desktop uses `textAliasReplaceDataSteam`.

#include <string>

#include "framework/singleton_component.h"
#include "framework/text/text_alias_replace_data.h"

namespace CorvatApp {

class TextAliasReplacer : public SingletonComponent<TextAliasReplacer> {
 public:
  // This table and the PS4 one are described as fields, but Replace and ReplaceData do not read
  // them.
  const TextAliasReplaceData* textAliasReplaceDataSwitch = nullptr;
  const TextAliasReplaceData* textAliasReplaceDataPS4 = nullptr;
  const TextAliasReplaceData* textAliasReplaceDataSteam = nullptr;

  std::string Replace(std::string text) const {
    // With no table assigned the text comes back unchanged.
    return textAliasReplaceDataSteam ? textAliasReplaceDataSteam->Replace(std::move(text)) : text;
  }
  const TextAliasReplaceData* ReplaceData() const { return textAliasReplaceDataSteam; }

  static void Describe(engine::Describer<TextAliasReplacer>& d) {
    d.Field("textAliasReplaceDataSwitch", &TextAliasReplacer::textAliasReplaceDataSwitch);
    d.Field("textAliasReplaceDataPS4", &TextAliasReplacer::textAliasReplaceDataPS4);
    d.Field("textAliasReplaceDataSteam", &TextAliasReplacer::textAliasReplaceDataSteam);
  }
};

}  // namespace CorvatApp
