/*
 * Lets a particle system emit one motionless sprite at the view's centre and checks the pixels
 * inside it, beside it and after the system is cleared.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Near;
using testing_support::Rgba;

class RenderParticle : public testing_support::RenderTest {};

TEST_F(RenderParticle, LiveParticlesDrawAsPicturesFacingTheCamera) {
  SolidPage("red", {255, 0, 0, 255});
  OrthoCamera();
  auto& o = SceneObject::Create("Sparks");
  auto& ps = o.AddComponent<anim::ParticleSystem>();
  ps.sprite = MakeSprite("red", {20, 20});
  ps.SetPlayOnAwake(false);
  ps.SetLooping(false);
  ps.SetStartSpeed(0, 0);
  ps.SetStartSize(2, 2);  // world units: 20 pixels at 10 to the unit
  ps.SetLifetime(5, 5);
  // With no steady rate the burst is the only source, so exactly one particle is expected.
  ps.SetRate(0);
  ps.AddBurst(anim::ParticleBurst{0, 1, 1, 0.01f});
  ps.Play();
  Frames(2);
  ASSERT_EQ(ps.ParticleCount(), 1u);
  int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Near(Draw(cx, cy), {255, 0, 0, 255})) << Pixel(cx, cy);
  // The particle reaches 10 pixels from the centre, so 15 falls on the blue background.
  EXPECT_TRUE(Near(Pixel(cx + 15, cy), {0, 0, 255, 255})) << "outside the particle";
  ps.Stop(true, true);
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 0, 255, 255})) << "a cleared system draws nothing";
}

}  // namespace
