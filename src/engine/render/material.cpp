/*
 * Maps property names to small integer ids, derives a shade from a lit colour, and stores
 * per-renderer overrides under those ids. Names pass through one table shared by the whole
 * process, so an id got anywhere fits every property block. A block's setters and getters meet in
 * its entry list, searched by id and kind together.
 */
#include "engine/render/material.h"

#include <map>
#include <string>

#include "engine/content/describe.h"
#include "engine/render/sprite.h"

namespace engine {

// Ids count up from 1 in the order names are first asked for, so they can differ between runs and
// should not be saved.
int ShaderProperty::ToId(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

int ShaderProperty::Color() {
  static const int id = ToId("_Color");
  return id;
}
int ShaderProperty::ShadeColor() {
  static const int id = ToId("_ShadeColor");
  return id;
}
int ShaderProperty::TintColor() {
  static const int id = ToId("_TintColor");
  return id;
}
int ShaderProperty::OutlineColor() {
  static const int id = ToId("_OutlineColor");
  return id;
}
int ShaderProperty::OutlineWidth() {
  static const int id = ToId("_OutlineWidth");
  return id;
}
int ShaderProperty::Highlight() {
  static const int id = ToId("_Highlight");
  return id;
}
int ShaderProperty::MainTexture() {
  static const int id = ToId("_MainTex");
  return id;
}

void Material::Describe(Describer<Material>& d) {
  d.Field("color", &Material::color);
  d.Field("shadeColor", &Material::shadeColor);
  d.Field("outlineColor", &Material::outlineColor);
  d.Field("outlineWidth", &Material::outlineWidth);
  d.Field("highlight", &Material::highlight);
  d.Field("texture", &Material::texture);
  d.Field("unlit", &Material::unlit);
}

engine::Color Material::ShadeOf(const engine::Color& lit) {
  // Shadows in a picture book lean warm and keep some saturation.
  const engine::Color warm{0.42f, 0.24f, 0.20f, lit.a};
  // White goes 35% of the way to the warm tone, (0.797, 0.734, 0.72), then is scaled to about
  // (0.65, 0.57, 0.58); alpha stays the lit colour's.
  engine::Color c = engine::Color::Lerp(lit, warm, 0.35f);
  return {c.r * 0.82f, c.g * 0.78f, c.b * 0.80f, lit.a};
}

// The reference lasts only until the next entry is added, which may move the list; the setters
// write through it at once.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, std::uint8_t kind) {
  for (auto& e : entries_)
    if (e.id == id && e.kind == kind) return e;
  entries_.push_back(Entry{id, kind, {}, 0, nullptr});
  return entries_.back();
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, std::uint8_t kind) const {
  for (auto& e : entries_)
    if (e.id == id && e.kind == kind) return &e;
  return nullptr;
}

void MaterialPropertyBlock::SetColor(int id, const engine::Color& c) {
  Slot(id, 0).color = c;
}
void MaterialPropertyBlock::SetFloat(int id, float f) {
  Slot(id, 1).value = f;
}
void MaterialPropertyBlock::SetTexture(int id, const Sprite* s) {
  Slot(id, 2).texture = s;
}

// Points into the block itself, so a later Set or Clear can leave it dangling.
const Color* MaterialPropertyBlock::GetColor(int id) const {
  const Entry* e = Find(id, 0);
  return e ? &e->color : nullptr;
}
const float* MaterialPropertyBlock::GetFloat(int id) const {
  const Entry* e = Find(id, 1);
  return e ? &e->value : nullptr;
}
const Sprite* MaterialPropertyBlock::GetTexture(int id, bool* found) const {
  const Entry* e = Find(id, 2);
  if (found) *found = e != nullptr;
  return e ? e->texture : nullptr;
}

}  // namespace engine
