#pragma once
// What the motion tests share: a component with animated fields and bound
// operations, and authored YAML read into data assets as the game reads them.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "yaml_reader.h"

namespace anim_support {

class Probe : public engine::Component {
 public:
  float value = 0;
  engine::Color tint;
  int hits = 0;
  std::vector<std::string> said;

  void Hit() { ++hits; }
  void Say(std::string s) { said.push_back(std::move(s)); }

  static void Describe(engine::Describer<Probe>& d) {
    d.Field("value", &Probe::value);
    d.Field("tint", &Probe::tint);
    d.Operation("Hit", &Probe::Hit);
    d.Operation("Say", &Probe::Say);
  }
  static void Register() { engine::Types::AddComponent<Probe>("Probe"); }
};

class NoContent final : public engine::LoadContext {
 public:
  engine::EngineObject* ResolveRef(std::int64_t, std::string_view) override { return nullptr; }
  const engine::DataAsset* LoadAsset(std::string_view) override { return nullptr; }
  const engine::ObjectTemplate* LoadTemplate(std::string_view) override { return nullptr; }
};

// An asset of type T read from authored YAML (without its `type` line).
template <class T>
std::unique_ptr<T> ReadAsset(const std::string& yaml) {
  auto node = content_compiler::ReadYamlText(yaml, "test");
  auto asset = std::make_unique<T>();
  NoContent ctx;
  engine::detail::ReadRecord(engine::DescriptionOf<T>(), asset.get(), node, ctx);
  return asset;
}

// Authored fields read into a component, as a scene's are.
inline void ReadFields(engine::Component& c, const std::string& yaml) {
  auto node = content_compiler::ReadYamlText(yaml, "test");
  NoContent ctx;
  engine::detail::ReadRecord(*c.Type().description, &c, node, ctx);
}

}  // namespace anim_support
