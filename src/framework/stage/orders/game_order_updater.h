#pragma once
// Runs the life of the visible orders: deals the slots when a play is set
// up, switches decks as the star rank rises during play, and each frame ships
// the orders that are complete, once their grace time has passed and every
// booked item has arrived.

#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/stage/orders/game_order_data.h"

namespace CorvatApp::Harvest {

class GameData;
class GameDataPlayableData;

class GameOrderUpdater : public engine::Component {
 public:
  static constexpr const char* DefaultShipmentSE = "SE_016";
  static constexpr const char* OneShotShipmentSE = "SE_017";
  static constexpr const char* OverShipmentSE = "SE_018";
  static constexpr const char* OneShotOverShipmentSE = "SE_019";

  // Every play, after the game data's set-up.
  void SetUp(GameData& gameData);
  void SetUpOrder(GameData& gameData);
  // The deck of the rank the players are working towards.
  void SetOrderDeck(GameData& gameData);
  void UpdateOrder(GameOrderListData& orders, float deltaTime);
  void PlayShipmentSE(const GameOrderData& order);

  // The sounds of one shipment in the order they start: the result's sound,
  // if any, then the default one.
  static std::vector<const char*> ShipmentSE(const GameOrderData& order);
  // Seconds a complete order keeps taking bookings.
  float OrderUpdateInterval() const;

  const GameDataPlayableData* playableData = nullptr;

  static void Describe(engine::Describer<GameOrderUpdater>& d);

 private:
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
