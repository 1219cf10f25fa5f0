#include "bench_field.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/random.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"

namespace bench {
namespace {

using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;

// Items of a farm stage: three crops at two stages, filled tanks of two fish, fodder rolls, rocks.
struct FarmItems {
  std::vector<std::unique_ptr<engine::DataAsset>> owned;
  std::vector<const FieldItemData*> items;

  template <class T>
  T& Make() {
    owned.push_back(std::make_unique<T>());
    return static_cast<T&>(*owned.back());
  }

  FarmItems() {
    for (CropType kind : {CropType::Crop_01, CropType::Crop_02, CropType::Crop_03}) {
      auto& k = Make<FieldItemCropType>();
      k.itemType = ItemType::Crop;
      k.cropType = kind;
      for (int stage : {1, 3}) {
        auto& c = Make<FieldItemCrop>();
        c.typeData = &k;
        c.growthStage = stage;
        items.push_back(&c);
      }
    }
    for (TypeDataID fish : {TypeDataID::FishTank_Tuna, TypeDataID::FishTank_RedSnapper}) {
      auto& k = Make<FieldItemFishTankType>();
      k.itemType = ItemType::FishTank;
      k.id = fish;
      k.fishTankType = FishTankType::Filled;
      auto& f = Make<FieldItemFish>();
      f.typeData = &k;
      items.push_back(&f);
    }
    for (ItemType type : {ItemType::FodderRoll, ItemType::Obstacle}) {
      auto& k = Make<FieldItemTypeData>();
      k.itemType = type;
      auto& i = Make<FieldItemData>();
      i.typeData = &k;
      items.push_back(&i);
    }
  }
};

void RelinkAndRerank(Report& report, int width, int height, double budget) {
  FarmItems farm;
  StageData stage;
  stage.size = {width, height, 0};
  FieldCellDataMap map;
  map.SetUp(stage);
  // Patches of one item, so that groups and squares of several sizes occur.
  engine::Random random(2026);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int patch = (x / 3 + (y / 3) * 7 + random.Range(0, 2)) % static_cast<int>(farm.items.size());
      map.SetData(y, x, std::make_shared<FieldCellData>(farm.items[static_cast<std::size_t>(patch)], 1, x, y));
    }
  }
  // Warm up until every pooled group record has met the largest group once and
  // kept the capacity for it: from then on a relink and rerank allocate nothing.
  for (int i = 0; i < 3000; ++i) {
    map.UpdateLink();
    map.UpdateRank();
  }
  constexpr int kRuns = 2000;
  const std::uint64_t allocs = AllocationCount();
  const auto start = Clock::now();
  for (int i = 0; i < kRuns; ++i) {
    map.UpdateLink();
    map.UpdateRank();
  }
  const double each = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;
  const double allocsEach = static_cast<double>(AllocationCount() - allocs) / kRuns;
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  report.Add({"field: full relink and rerank, " + size, each, budget, "us"});
  report.Add({"  allocations (" + std::to_string(map.LinkList().size()) + " groups, " +
                  std::to_string(map.RankList().size()) + " blocks)",
              allocsEach, 0, ""});
}

}  // namespace

void FieldBenchmarks(Report& report) {
  RelinkAndRerank(report, 16, 12, 50);
  RelinkAndRerank(report, 32, 32, 400);
}

}  // namespace bench
