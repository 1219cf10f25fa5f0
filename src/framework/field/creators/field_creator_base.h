#pragma once
// A creator turns the rank blocks of the cell grid into scene objects on the
// object grid. Every item layer owns one for its kind. A block is rebuilt
// only when its object is dirty (missing, gone, of another item or rank), so
// repeated calls never replace an object that already shows the right thing.

#include <memory>
#include <span>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class FieldGameObject;
class FieldGameObjectFactory;
class FieldGameObjectMap;
class FieldItemData;
class FieldItemPrefabDictionary;
class FieldObjectUpdater;
class GameData;
class StageMapInfo;

class FieldCreatorBase : public engine::Component {
 public:
  FieldCreatorBase();
  ~FieldCreatorBase() override;

  virtual bool IsCreatable(const FieldItemData* item) const = 0;
  // Places, records and (when asked) shows one object for the block.
  virtual void CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) = 0;
  // The item kind's own set-up of a fresh object, before it is recorded.
  virtual void SetUpObject(FieldGameObject& fieldObj) = 0;
  // Once per stage scene, before the first SetUp.
  virtual void Initialize();
  // Every play; ends any ripple still running.
  virtual void SetUp(GameData& gameData, StageMapInfo& mapInfo);
  virtual void CreateField(bool isAnimation);
  virtual void CreateField(std::span<const RankBindCellPtr> blocks, bool isAnimation);
  // Re-creates the group at `center` ring by ring outwards.
  virtual void UpdateField(engine::Vec2i center);
  virtual void UpdateField(std::span<const RankBindCellPtr> blocks, engine::Vec2i center);
  virtual bool IsObjDirty(const RankBindCellData& block) const;

  // Records a fresh object over the block, told its anchor's freeze state first.
  void SetObjData(FieldGameObject& fieldObj, const FieldItemData* item, const RankBindCellData& block,
                  bool isUpdatePanel);
  void PlayAnimation(FieldGameObject& fieldObj);

  StageMapInfo* MapInfo() const { return mapInfo_; }
  GameData* GetGameData() const { return gameData_; }
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;
  FieldObjectUpdater* FieldUpdater() const { return fieldUpdater_.get(); }

  void OnDestroy() override;

 private:
  StageMapInfo* mapInfo_ = nullptr;
  GameData* gameData_ = nullptr;
  std::unique_ptr<FieldObjectUpdater> fieldUpdater_;
};

// Makes objects from the per-item templates of the prefab dictionary.
class FieldCreator : public FieldCreatorBase {
 public:
  engine::Ref<FieldItemPrefabDictionary> prefabHolder;

  void CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) override;

 protected:
  template <class T>
  static void DescribeCreator(engine::Describer<T>& d) {
    d.Field("prefabHolder", &FieldCreator::prefabHolder).Required();
  }
};

// Takes objects from a pooled factory, which sets their rank and scale.
class FieldCreatorFromFactory : public FieldCreatorBase {
 public:
  engine::Ref<FieldGameObjectFactory> factory;

  void CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) override;
  // The factory's own set-up first, then the creator's.
  void Initialize() override;

 protected:
  template <class T>
  static void DescribeCreator(engine::Describer<T>& d) {
    d.Field("factory", &FieldCreatorFromFactory::factory).Required();
  }
};

}  // namespace CorvatApp::Harvest
