#pragma once
// What the camera brain drives on the real camera beside its transform. The
// renderer's camera implements it; without one on the brain's object the brain
// still moves the object and keeps the field of view for whoever reads it.

namespace engine::camera {

class CameraLens {
 public:
  // Vertical field of view in degrees.
  virtual void SetFieldOfView(float degrees) = 0;
  // Width over height of what the camera shows.
  virtual float Aspect() const = 0;

 protected:
  ~CameraLens() = default;
};

}  // namespace engine::camera
