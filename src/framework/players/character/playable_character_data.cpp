/*
 * Looks characters up in the catalogue and in the table that binds player numbers to them;
 * searches are linear and the first match wins. A miss is reported in different ways: GetID gives
 * CharaID::None, GetIndex gives 0, GetTexture gives null, while GetData, GetCharacterID and
 * GetPlayerNumber throw std::out_of_range. SetDefault fills the table from the catalogue by place,
 * and SetCharacterID then changes single entries.
 */
#include "framework/players/character/playable_character_data.h"

#include <stdexcept>

namespace CorvatApp::Harvest {

void PlayableCharacterData::Describe(engine::Describer<PlayableCharacterData>& d) {
  d.Field("id", &PlayableCharacterData::id);
  d.Field("fileName", &PlayableCharacterData::fileName).Required();
}

PlayableCharacterDataList::CharaID PlayableCharacterDataList::GetID(int index) const {
  if (index < 0 || index >= Count()) return CharaID::None;
  const PlayableCharacterData* data = dataArray[static_cast<std::size_t>(index)];
  // A null entry still takes up its place, so the characters after it keep their index.
  return data ? data->ID() : CharaID::None;
}

int PlayableCharacterDataList::GetIndex(CharaID id) const {
  for (int i = 0; i < Count(); ++i) {
    const PlayableCharacterData* data = dataArray[static_cast<std::size_t>(i)];
    if (data && data->ID() == id) return i;
  }
  // 0 is also the index of the first entry, so the result alone does not tell a miss from a hit
  // there.
  return 0;
}

const PlayableCharacterData& PlayableCharacterDataList::GetData(CharaID id) const {
  for (const PlayableCharacterData* data : dataArray) {
    if (data && data->ID() == id) return *data;
  }
  throw std::out_of_range("the character catalogue " + AssetPath() + " has no character " +
                          std::to_string(static_cast<int>(id)));
}

void PlayableCharacterDataList::Describe(engine::Describer<PlayableCharacterDataList>& d) {
  d.Field("dataArray", &PlayableCharacterDataList::dataArray).Required();
}

void PlayableCharacterBindDataList::SetDefault(const PlayableCharacterDataList& dataList) {
  list.clear();
  // Numbers past the catalogue's end get an entry too: with two characters, number 0 gets the
  // first, 1 the second, and those from 2 to BindCount - 1 get None.
  for (int i = 0; i < BindCount; ++i)
    list.emplace_back(i, dataList.GetID(i));
}

// An unknown player number changes nothing and adds no entry.
void PlayableCharacterBindDataList::SetCharacterID(int playerNumber, CharaID characterID) {
  for (PlayableCharacterBindData& bind : list) {
    if (bind.playerNumber == playerNumber) {
      bind.characterID = characterID;
      return;
    }
  }
}

PlayableCharacterBindDataList::CharaID PlayableCharacterBindDataList::GetCharacterID(int playerNumber) const {
  for (const PlayableCharacterBindData& bind : list) {
    if (bind.playerNumber == playerNumber) return bind.characterID;
  }
  throw std::out_of_range("no character is bound to player number " + std::to_string(playerNumber));
}

int PlayableCharacterBindDataList::GetPlayerNumber(CharaID characterID) const {
  for (const PlayableCharacterBindData& bind : list) {
    // When two players share a character, the one earlier in the list is returned.
    if (bind.characterID == characterID) return bind.playerNumber;
  }
  throw std::out_of_range("no player number plays character " + std::to_string(static_cast<int>(characterID)));
}

bool PlayableCharacterBindDataList::IsValid() const {
  for (std::size_t a = 0; a < list.size(); ++a) {
    for (std::size_t b = a + 1; b < list.size(); ++b) {
      if (list[a].characterID == list[b].characterID) return true;
    }
  }
  return false;
}

void TextureBindData::Data::Describe(engine::Describer<Data>& d) {
  d.Field("id", &Data::id).Required();
  d.Field("texture", &Data::texture).Required();
}

const engine::Sprite* TextureBindData::GetTexture(const std::string& id) const {
  for (const Data& data : dataArray) {
    // The texture may itself be null, so a null result does not prove that the id is missing.
    if (data.id == id) return data.texture;
  }
  return nullptr;
}

void TextureBindData::Describe(engine::Describer<TextureBindData>& d) {
  d.Field("dataArray", &TextureBindData::dataArray).Required();
}

}  // namespace CorvatApp::Harvest
