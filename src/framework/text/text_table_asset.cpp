/*
 * Searches a table's pairs in list order and converts the table to and from bytes as a list of
 * two-string lists. Decode accepts that shape alone, so a caller gets a whole table or none.
 */
#include "framework/text/text_table_asset.h"

#include <algorithm>

#include "engine/content/node.h"

namespace CorvatApp {
using engine::content::Node;

std::optional<std::string> TextTableAsset::Find(std::string_view id) const {
  auto it = std::find_if(Texts.begin(), Texts.end(), [&](const KeyTextPair& p) { return p.id == id; });
  if (it == Texts.end()) return std::nullopt;
  return it->text;
}

// An empty result can also mean that the matching pair has an empty id.
std::string TextTableAsset::FindID(std::string_view text) const {
  auto it = std::find_if(Texts.begin(), Texts.end(), [&](const KeyTextPair& p) { return p.text == text; });
  return it == Texts.end() ? std::string() : it->id;
}

bool TextTableAsset::Exist(std::string_view id) const {
  return Find(id).has_value();
}

// Duplicates are not checked: a second pair with the same id is stored and encoded, but Find stops
// at the first.
void TextTableAsset::Add(std::string id, std::string text) {
  Texts.push_back(KeyTextPair{std::move(id), std::move(text)});
}

std::string TextTableAsset::Encode() const {
  Node list = Node::List();
  for (auto& p : Texts) {
    Node pair = Node::List();
    pair.Append(Node::String(p.id));
    pair.Append(Node::String(p.text));
    list.Append(std::move(pair));
  }
  std::string out;
  list.Write(out);
  return out;
}

std::optional<TextTableAsset> TextTableAsset::Decode(std::string_view bytes) {
  try {
    Node list = Node::Read(bytes);
    // Bytes left over after the list reject the input.
    if (list.GetKind() != Node::Kind::List || !bytes.empty()) return std::nullopt;
    TextTableAsset table;
    for (auto& pair : list.Items()) {
      // One pair with one or three items fails the whole table, not just that pair.
      if (pair.GetKind() != Node::Kind::List || pair.Items().size() != 2) return std::nullopt;
      const Node& id = pair.Items()[0];
      const Node& text = pair.Items()[1];
      if (id.GetKind() != Node::Kind::String || text.GetKind() != Node::Kind::String) return std::nullopt;
      table.Add(id.AsString(), text.AsString());
    }
    return table;
  } catch (const engine::content::ContentError&) {
    return std::nullopt;
  }
}

}  // namespace CorvatApp
