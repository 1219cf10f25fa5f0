#pragma once
// One text table: the texts of one text bundle in one language, as ordered
// id and text pairs. Ids are compared exactly, and the first pair of an id
// wins. Texts are kept exactly as written: nothing in them is interpreted.
//
// A table travels in its bundle as one entry named after its language;
// Encode and Decode are the only two ends of that form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CorvatApp {

class TextTableAsset {
 public:
  struct KeyTextPair {
    std::string id;
    std::string text;
  };

  std::vector<KeyTextPair> Texts;

  // The text of the first pair with `id`; none when no pair has it.
  std::optional<std::string> Find(std::string_view id) const;
  // The id of the first pair with exactly `text`; "" when there is none.
  std::string FindID(std::string_view text) const;
  bool Exist(std::string_view id) const;
  void Add(std::string id, std::string text);
  void Clear() { Texts.clear(); }

  std::string Encode() const;
  // Null when the bytes are not a table.
  static std::optional<TextTableAsset> Decode(std::string_view bytes);
};

}  // namespace CorvatApp
