#pragma once
// The border sprites of the ground tiles: one data asset per panel style
// (a planter colour, or one water frame of the fish tanks) maps each edge
// mask to its sprite, and the holder of the stage scene looks them up.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/field/geometry/panel_edge.h"
#include "framework/field/items/item_enums.h"

namespace engine {
class Sprite;
}

namespace CorvatApp::Harvest {

class PanelEdgeIconData : public engine::DataAsset {
 public:
  struct FlagIcon {
    PanelEdge edge = PanelEdge::None;
    const engine::Sprite* icon = nullptr;

    FlagIcon() = default;
    FlagIcon(PanelEdge edge, const engine::Sprite* icon) : edge(edge), icon(icon) {}

    static void Describe(engine::Describer<FlagIcon>& d) {
      d.Field("edge", &FlagIcon::edge);
      d.Field("icon", &FlagIcon::icon).Required();
    }
  };

  std::vector<FlagIcon> dataArray;

  const std::vector<FlagIcon>& DataArray() const { return dataArray; }
  void SetDataArray(std::vector<FlagIcon> data) { dataArray = std::move(data); }

  static void Describe(engine::Describer<PanelEdgeIconData>& d) { d.Field("dataArray", &PanelEdgeIconData::dataArray); }
};

class PanelEdgeIconDataHolder : public engine::Component {
 public:
  // The order in which the fish-tank tiles step through the water frames.
  static constexpr std::array<int, 10> PensIndexPattern{0, 1, 2, 3, 4, 5, 4, 3, 2, 1};

  // The holder of the running stage scene; none outside one.
  static PanelEdgeIconDataHolder* Instance() { return instance.Get(); }

  const PanelEdgeIconData* planterGreenData = nullptr;
  const PanelEdgeIconData* planterOrangeData = nullptr;
  const PanelEdgeIconData* planterPurpleData = nullptr;
  const PanelEdgeIconData* planterRedData = nullptr;
  const PanelEdgeIconData* planterWhiteData = nullptr;
  const PanelEdgeIconData* planterYellowData = nullptr;
  const PanelEdgeIconData* planterBlackData = nullptr;
  // One style per water frame.
  std::vector<const PanelEdgeIconData*> pensData;

  // Becomes the instance (replacing any earlier one) and fills the tables.
  // Called once when the stage scene starts.
  void Initialize();
  // The tank sprite of water frame `index` for the mask; null when absent.
  const engine::Sprite* GetFishPanel(int index, PanelEdge edge) const;
  // The planter sprite of the frame colour for the mask; null when absent or for no colour.
  const engine::Sprite* GetCropPanel(CropFrameType frameType, PanelEdge edge) const;
  int PensFrameCount() const { return static_cast<int>(pensDictionary.size()); }

  void OnDestroy() override;

  static void Describe(engine::Describer<PanelEdgeIconDataHolder>& d);

 private:
  // Indexed by mask; the masks are eight bits.
  using EdgeTable = std::array<const engine::Sprite*, 256>;
  static void Fill(EdgeTable& table, const PanelEdgeIconData* data);
  static const engine::Sprite* Lookup(const EdgeTable& table, PanelEdge edge);

  static inline engine::Ref<PanelEdgeIconDataHolder> instance;
  EdgeTable planterGreen{}, planterOrange{}, planterPurple{}, planterRed{}, planterWhite{}, planterYellow{},
      planterBlack{};
  std::vector<EdgeTable> pensDictionary;
};

}  // namespace CorvatApp::Harvest
