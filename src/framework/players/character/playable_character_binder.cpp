/*
 * Holds the manager's own binding between player numbers and characters. Lookups and single
 * changes go through Binding, which builds the default from the catalogue when nothing is bound
 * yet; SetBindData and SetDefault replace the whole binding at once.
 */
#include "framework/players/character/playable_character_binder.h"

#include <stdexcept>

namespace CorvatApp::Harvest {

PlayableCharacterBindDataList& PlayableCharacterBinder::Binding() {
  if (!bindData) {
    // Reached only with nothing bound: after SetBindData the catalogue is not asked for here.
    if (!dataList) throw std::logic_error("the character binder has no catalogue");
    bindData = std::make_unique<PlayableCharacterBindDataList>(*dataList);
  }
  return *bindData;
}

void PlayableCharacterBinder::SetBindData(const PlayableCharacterBindDataList& data) {
  bindData = std::make_unique<PlayableCharacterBindDataList>(data);
}

void PlayableCharacterBinder::SetDefault() {
  // OnStart comes here, so with a catalogue set it replaces any binding made before the start
  // hook.
  if (dataList) bindData = std::make_unique<PlayableCharacterBindDataList>(*dataList);
}

void PlayableCharacterBinder::SetCharacterID(int playerNumber, CharaID characterID) {
  Binding().SetCharacterID(playerNumber, characterID);
}

int PlayableCharacterBinder::GetPlayerNumber(CharaID characterID) {
  return Binding().GetPlayerNumber(characterID);
}

PlayableCharacterBinder::CharaID PlayableCharacterBinder::GetCharacterID(int playerNumber) {
  return Binding().GetCharacterID(playerNumber);
}

const PlayableCharacterData& PlayableCharacterBinder::GetData(int playerNumber) {
  const CharaID id = GetCharacterID(playerNumber);
  return dataList->GetData(id);
}

void PlayableCharacterBinder::Describe(engine::Describer<PlayableCharacterBinder>& d) {
  d.Field("dataList", &PlayableCharacterBinder::dataList).Required();
}

}  // namespace CorvatApp::Harvest
