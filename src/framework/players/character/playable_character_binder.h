#pragma once
// The manager that says which playable character each player number plays.
// It starts with player number i on the catalogue's i-th character, so an
// avatar index picks the character at that place in the catalogue.

#include <memory>

#include "framework/players/character/playable_character_data.h"
#include "framework/singleton_component.h"

namespace CorvatApp::Harvest {

class PlayableCharacterBinder : public SingletonComponent<PlayableCharacterBinder> {
 public:
  using CharaID = PlayableCharacterData::CharaID;

  const PlayableCharacterDataList* dataList = nullptr;

  const PlayableCharacterDataList* DataList() const { return dataList; }
  void SetBindData(const PlayableCharacterBindDataList& data);
  void SetDefault();
  void SetCharacterID(int playerNumber, CharaID characterID);
  int GetPlayerNumber(CharaID characterID);
  CharaID GetCharacterID(int playerNumber);
  // The character of a player number; throws when the catalogue lacks it.
  const PlayableCharacterData& GetData(int playerNumber);

  void OnStart() override { SetDefault(); }
  static void Describe(engine::Describer<PlayableCharacterBinder>& d);

 private:
  // Built from the catalogue on first need, so a caller that runs before the
  // binder's start hook still finds the default binding.
  PlayableCharacterBindDataList& Binding();

  std::unique_ptr<PlayableCharacterBindDataList> bindData;
};

}  // namespace CorvatApp::Harvest
