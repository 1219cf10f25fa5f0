#pragma once
// A field object that can be thrown to the cage: it hides its own picture
// and hands over a flying icon that shows it, placed where it stood.

namespace CorvatApp::Harvest {

class FieldThrowObject;

class IThrowableObject {
 public:
  // Called first.
  virtual void OnThrow() = 0;
  virtual FieldThrowObject& GetThrowObject() = 0;

 protected:
  ~IThrowableObject() = default;
};

}  // namespace CorvatApp::Harvest
