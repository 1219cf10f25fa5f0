#pragma once
// The playable characters: each one's identifier and the name of its model
// template in the "playablecharacter" bundle; the binding of player numbers
// to characters; and a small table of named textures (the characters' faces).

#include <array>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/content/field_traits.h"
#include "engine/render/sprite.h"

namespace CorvatApp::Harvest {

class PlayableCharacterData : public engine::DataAsset {
 public:
  enum class CharaID : int { None = -1, Human_Male = 0, Human_Female = 1, Daskelin_Male = 2, Daskelin_Female = 3 };

  CharaID id = CharaID::None;
  std::string fileName;

  CharaID ID() const { return id; }
  const std::string& FileName() const { return fileName; }

  static void Describe(engine::Describer<PlayableCharacterData>& d);
};

constexpr auto EnumNames(PlayableCharacterData::CharaID) {
  using C = PlayableCharacterData::CharaID;
  using N = engine::EnumName<C>;
  return std::array{N{"None", C::None}, N{"Human_Male", C::Human_Male}, N{"Human_Female", C::Human_Female},
                    N{"Daskelin_Male", C::Daskelin_Male}, N{"Daskelin_Female", C::Daskelin_Female}};
}

// The characters in authored order.
class PlayableCharacterDataList : public engine::DataAsset {
 public:
  using CharaID = PlayableCharacterData::CharaID;

  std::vector<const PlayableCharacterData*> dataArray;

  int Count() const { return static_cast<int>(dataArray.size()); }
  // The identifier of the entry at that index; None outside the list.
  CharaID GetID(int index) const;
  // The index of the first entry with that identifier, 0 when there is none.
  int GetIndex(CharaID id) const;
  // The first entry with that identifier; an identifier no entry has is a
  // fault of the catalogue and throws.
  const PlayableCharacterData& GetData(CharaID id) const;

  static void Describe(engine::Describer<PlayableCharacterDataList>& d);
};

struct PlayableCharacterBindData {
  using CharaID = PlayableCharacterData::CharaID;
  int playerNumber = 0;
  CharaID characterID = CharaID::None;

  PlayableCharacterBindData() = default;
  PlayableCharacterBindData(int number, CharaID id) : playerNumber(number), characterID(id) {}
};

// Which character each of the four player numbers plays.
class PlayableCharacterBindDataList {
 public:
  using CharaID = PlayableCharacterData::CharaID;
  static constexpr int BindCount = 4;

  explicit PlayableCharacterBindDataList(const PlayableCharacterDataList& dataList) { SetDefault(dataList); }

  // Player number i plays the i-th character of the catalogue.
  void SetDefault(const PlayableCharacterDataList& dataList);
  // A player number or character that no binding has is a fault of the
  // caller: the setter ignores it, the getters throw.
  void SetCharacterID(int playerNumber, CharaID characterID);
  CharaID GetCharacterID(int playerNumber) const;
  int GetPlayerNumber(CharaID characterID) const;
  // True when at least two bindings share a character.
  bool IsValid() const;

  const std::vector<PlayableCharacterBindData>& List() const { return list; }

 private:
  std::vector<PlayableCharacterBindData> list;
};

// Textures by id: the faces a character's face changer swaps between.
class TextureBindData : public engine::DataAsset {
 public:
  struct Data {
    std::string id;
    const engine::Sprite* texture = nullptr;
    static void Describe(engine::Describer<Data>& d);
  };

  std::vector<Data> dataArray;

  // The texture of the first record with exactly that id; null when none has it.
  const engine::Sprite* GetTexture(const std::string& id) const;

  static void Describe(engine::Describer<TextureBindData>& d);
};

}  // namespace CorvatApp::Harvest
