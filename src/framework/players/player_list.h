#pragma once
// The stage's players in order, shared by the stage presenter, the field, the
// item layers and the gimmicks. The first is the main player.

#include <vector>

#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

class TouchPlayer;

class PlayerList {
 public:
  const std::vector<engine::Ref<TouchPlayer>>& List() const { return list_; }
  int Count() const { return static_cast<int>(list_.size()); }
  // The first player, or null when there is none.
  TouchPlayer* Main() const;

  void Add(TouchPlayer& player);
  // The first occurrence.
  void Remove(TouchPlayer& player);

 private:
  std::vector<engine::Ref<TouchPlayer>> list_;
};

}  // namespace CorvatApp::Harvest
