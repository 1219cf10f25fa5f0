#pragma once
// A field object that reacts to a pad player's action pointer standing on
// its cell: entered every frame the pointer stays, exited once when it leaves.

namespace CorvatApp::Harvest {

class ICursorFitHandler {
 public:
  virtual void OnCursorEnter() = 0;
  virtual void OnCursorExit() = 0;

 protected:
  ~ICursorFitHandler() = default;
};

}  // namespace CorvatApp::Harvest
