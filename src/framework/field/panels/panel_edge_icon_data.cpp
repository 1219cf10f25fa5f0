/*
 * Turns lists of mask and sprite pairs into flat tables, one per planter colour and one per water
 * frame, so that a border sprite is found by index. Until Initialize has run, the planter tables
 * hold only nulls and there are no water frames, so lookups give null. Changes to the assets show
 * only after Initialize runs again.
 */
#include "framework/field/panels/panel_edge_icon_data.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace CorvatApp::Harvest {

void PanelEdgeIconDataHolder::Describe(engine::Describer<PanelEdgeIconDataHolder>& d) {
  d.Field("planterGreenData", &PanelEdgeIconDataHolder::planterGreenData).Required();
  d.Field("planterOrangeData", &PanelEdgeIconDataHolder::planterOrangeData).Required();
  d.Field("planterPurpleData", &PanelEdgeIconDataHolder::planterPurpleData).Required();
  d.Field("planterRedData", &PanelEdgeIconDataHolder::planterRedData).Required();
  d.Field("planterWhiteData", &PanelEdgeIconDataHolder::planterWhiteData).Required();
  d.Field("planterYellowData", &PanelEdgeIconDataHolder::planterYellowData).Required();
  d.Field("planterBlackData", &PanelEdgeIconDataHolder::planterBlackData).Required();
  d.Field("pensData", &PanelEdgeIconDataHolder::pensData);
}

// Clears the table first, so a refill keeps nothing from an earlier asset and a null asset leaves
// only nulls.
void PanelEdgeIconDataHolder::Fill(EdgeTable& table, const PanelEdgeIconData* data) {
  table.fill(nullptr);
  if (!data) return;
  for (const auto& f : data->DataArray()) {
    const auto mask = static_cast<std::int32_t>(f.edge);
    // The enum is cast from authored data and may hold a value with no slot: 255 is the last valid
    // index, while 256 or -1 is logged and skipped.
    if (mask < 0 || mask >= static_cast<std::int32_t>(table.size())) {
      engine::Log::Error("{}: {} is not an edge mask", data->AssetPath(), mask);
      continue;
    }
    // The first entry of a mask counts; a second would silently change a border.
    if (table[mask]) {
      engine::Log::Error("{}: the edge mask {} is listed twice", data->AssetPath(), mask);
      continue;
    }
    // A null icon leaves the slot open, so a later entry for the same mask can still fill it
    // without a report.
    table[mask] = f.icon;
  }
}

const engine::Sprite* PanelEdgeIconDataHolder::Lookup(const EdgeTable& table, PanelEdge edge) {
  const auto mask = static_cast<std::int32_t>(edge);
  if (mask < 0 || mask >= static_cast<std::int32_t>(table.size())) return nullptr;
  return table[mask];
}

void PanelEdgeIconDataHolder::Initialize() {
  instance = this;
  // Sized to the whole list before filling, so a null entry keeps its place as an empty table and
  // the frames after it keep their index.
  pensDictionary.assign(pensData.size(), EdgeTable{});
  for (std::size_t i = 0; i < pensData.size(); ++i)
    Fill(pensDictionary[i], pensData[i]);
  Fill(planterGreen, planterGreenData);
  Fill(planterOrange, planterOrangeData);
  Fill(planterPurple, planterPurpleData);
  Fill(planterRed, planterRedData);
  Fill(planterWhite, planterWhiteData);
  Fill(planterYellow, planterYellowData);
  Fill(planterBlack, planterBlackData);
}

const engine::Sprite* PanelEdgeIconDataHolder::GetFishPanel(int index, PanelEdge edge) const {
  // Measured against the tables built, not against pensData: with six frames, index 5 is the last
  // valid one and 6 gives null.
  if (index < 0 || index >= static_cast<int>(pensDictionary.size())) return nullptr;
  return Lookup(pensDictionary[static_cast<std::size_t>(index)], edge);
}

const engine::Sprite* PanelEdgeIconDataHolder::GetCropPanel(CropFrameType frameType, PanelEdge edge) const {
  switch (frameType) {
    case CropFrameType::Frame_Red: return Lookup(planterRed, edge);
    case CropFrameType::Frame_Orange: return Lookup(planterOrange, edge);
    case CropFrameType::Frame_Yellow: return Lookup(planterYellow, edge);
    case CropFrameType::Frame_Green: return Lookup(planterGreen, edge);
    case CropFrameType::Frame_Purple: return Lookup(planterPurple, edge);
    case CropFrameType::Frame_White: return Lookup(planterWhite, edge);
    case CropFrameType::Frame_Black: return Lookup(planterBlack, edge);
    // A frame type without a case gets the same null as a mask without a sprite, so a caller
    // cannot tell the two apart.
    default: return nullptr;
  }
}

void PanelEdgeIconDataHolder::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace CorvatApp::Harvest
