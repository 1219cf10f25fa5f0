#include "framework/text/text_alias_replace_data.h"

namespace CorvatApp {

std::string TextAliasReplaceData::Replace(std::string text) const {
  for (auto& pair : aliasReplaceDatas) {
    // An empty alias would match everywhere; the content refuses one, and
    // here it simply changes nothing.
    if (pair.aliasText.empty()) continue;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(pair.aliasText, from)) != std::string::npos;
         from = at + pair.aliasText.size()) {
      out.append(text, from, at - from);
      out += pair.replaceText;
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
  return text;
}

}  // namespace CorvatApp
