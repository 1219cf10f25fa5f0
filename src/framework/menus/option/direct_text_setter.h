#pragma once
// Shows a plain text, not a text id, on the Text beside it: the choices of a
// selector whose entries are figures (screen sizes) rather than words.

#include <string>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/menu/menu_services.h"

namespace CorvatApp {

class DirectTextSetter : public engine::Component, public ITextTarget {
 public:
  void SetText(const std::string& text) override;
  static void Describe(engine::Describer<DirectTextSetter>&) {}
};

}  // namespace CorvatApp
