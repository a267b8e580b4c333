// Display, cameras, lights, projection and the 2D hand-over under a real OpenGL context.
#include <cmath>

#include "engine/render/flint2d.h"
#include "engine/render/hardware_info.h"
#include "engine/scene/pivot.h"
#include "engine/resources/texture.h"
#include "tests/engine/gl_fixture.h"

namespace {

constexpr float kPix = 0.01f;

TEST_F(GLTest, ProjectsThroughTheDefaultCamera) {
  auto cam = TCamera::CreateCamera();
  cam->CameraViewport(0, 0, 800, 600);
  EXPECT_EQ(cam->vy, kHeight - 600);
  TGlobal::RenderWorld();
  struct Case {
    float x, y, z, px, py;
  };
  const Case cases[] = {{0, 0, 10, 400, 300}, {1, 1, 10, 440, 260}, {-1, -1, 10, 360, 340}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    cam->CameraProject(c.x, c.y, c.z);
    EXPECT_NEAR(TCamera::ProjectedX(), c.px, kPix);
    EXPECT_NEAR(TCamera::ProjectedY(), c.py, kPix);
  }
  cam->CameraProject(0, 0, 10);
  EXPECT_NEAR(TCamera::ProjectedZ(), 900.0f / 999.0f, 1e-5f);
}

TEST_F(GLTest, ProjectsThroughTheGameCamera) {
  auto cam = TCamera::CreateCamera();
  cam->PositionEntity(0, 18, 20);
  cam->RotateEntity(26, 0, 0);
  cam->CameraRange(15, 110);
  cam->CameraZoom(1.0f / std::tan(17.5f * 3.14159265f / 180.0f));
  TGlobal::RenderWorld();
  cam->CameraProject(0, 0, 56.9055f);
  EXPECT_NEAR(TCamera::ProjectedX(), 512, 0.05f);
  EXPECT_NEAR(TCamera::ProjectedY(), 384, 0.05f);
  // A point higher in the world is higher on the screen.
  cam->CameraProject(0, 1, 56.9055f);
  EXPECT_LT(TCamera::ProjectedY(), 384);
}

TEST_F(GLTest, CamerasDrawInOrderAndHiddenOnesAreSkipped) {
  auto c1 = TCamera::CreateCamera();
  c1->CameraClsColor(255, 0, 0);
  auto c2 = TCamera::CreateCamera();
  c2->CameraClsColor(0, 255, 0);
  c2->EntityOrder(1);  // drawn first, then c1 clears over it
  TGlobal::RenderWorld();
  EXPECT_EQ(Pixel(512, 384), (std::array<int, 3>{255, 0, 0}));
  c1->HideEntity();
  TGlobal::RenderWorld();
  EXPECT_EQ(Pixel(512, 384), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(Pixel(0, 0), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(GLTest, ViewportsClipTheClearAndEmptyViewportsAreSkipped) {
  auto full = TCamera::CreateCamera();
  full->CameraClsColor(0, 0, 255);
  auto corner = TCamera::CreateCamera();
  corner->CameraViewport(0, 0, 100, 100);  // top-left corner
  corner->CameraClsColor(255, 255, 0);
  auto empty = TCamera::CreateCamera();
  empty->CameraViewport(0, 0, 200, 0);
  empty->CameraClsColor(255, 0, 0);
  TGlobal::RenderWorld();
  EXPECT_EQ(Pixel(50, 50), (std::array<int, 3>{255, 255, 0}));
  EXPECT_EQ(Pixel(150, 50), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(Pixel(500, 700), (std::array<int, 3>{0, 0, 255}));
  // The empty camera was never set up: no matrices were saved for it.
  EXPECT_EQ(empty->viewport[2], 0);
  EXPECT_EQ(empty->proj_mat[0], 0);
  EXPECT_EQ(corner->viewport[2], 100);
}

TEST_F(GLTest, FogColourAndFrustum) {
  auto cam = TCamera::CreateCamera();
  cam->CameraFogMode(1);
  cam->CameraFogColor(255, 128, 0);
  TGlobal::RenderWorld();
  GLfloat colour[4] = {};
  glGetFloatv(GL_FOG_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1);
  EXPECT_FLOAT_EQ(colour[3], 1);
  EXPECT_TRUE(glIsEnabled(GL_FOG));

  // Culling spheres: in front, behind, beside.
  auto p = TPivot::CreatePivot();
  p->cull_radius = 1;
  struct Case {
    float x, y, z;
    bool in;
  };
  const Case cases[] = {
      {0, 0, 10, true}, {0, 0, -10, false}, {100, 0, 10, false}, {0, 0, 1500, false}};
  for (const Case& c : cases) {
    p->PositionEntity(c.x, c.y, c.z);
    EXPECT_EQ(cam->EntityInFrustum(*p) > 0, c.in) << c.x << "," << c.y << "," << c.z;
  }
  p->PositionEntity(0, 0, 10);
  EXPECT_NEAR(cam->EntityInFrustum(*p), 10, 1e-3f);  // near-plane distance (9) + radius
}

// The six planes of a camera over the whole 4:3 display (zoom 1, range 1 to 1000), worked out by
// hand: at the origin looking along +z (OpenGL -z), and at (5, 0, 0) turned by yaw 90 so that it
// looks along -x with its right side toward +z (OpenGL -z).
TEST_F(GLTest, FrustumPlanesMatchHandWorkedValues) {
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* what;
    float x, yaw;
    float planes[6][4];  // right, left, bottom, top, far, near in OpenGL world space
  };
  const Case cases[] = {
      {"at the origin",
       0,
       0,
       {{-h, 0, -h, 0},
        {h, 0, -h, 0},
        {0, 0.8f, -0.6f, 0},
        {0, -0.8f, -0.6f, 0},
        {0, 0, 1, 1000},
        {0, 0, -1, -1}}},
      {"moved and turned",
       5,
       90,
       {{-h, 0, h, 5 * h},
        {-h, 0, -h, 5 * h},
        {-0.6f, 0.8f, 0, 3},
        {-0.6f, -0.8f, 0, 3},
        {1, 0, 0, 995},
        {-1, 0, 0, 4}}},
  };
  auto cam = TCamera::CreateCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->PositionEntity(c.x, 0, 0);
    cam->RotateEntity(0, c.yaw, 0);
    TGlobal::RenderWorld();
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(cam->frustum[i][k], c.planes[i][k], k == 3 ? 0.02f : 1e-4f)
            << "plane " << i << " value " << k;
  }
}

// A viewport away from the corner: projected coordinates count from its own top-left corner,
// y growing downward (4:3, zoom 1: at distance 10 one unit is 20 pixels of a 400-pixel width).
TEST_F(GLTest, ProjectionCountsFromTheViewportsTopLeft) {
  auto cam = TCamera::CreateCamera();
  cam->CameraViewport(100, 50, 400, 300);
  EXPECT_EQ(cam->vy, kHeight - 300 - 50);
  TGlobal::RenderWorld();
  EXPECT_EQ(cam->viewport[0], 100);
  EXPECT_EQ(cam->viewport[1], kHeight - 350);
  struct Case {
    float x, y, z, px, py;
  };
  const Case cases[] = {
      {0, 0, 10, 200, 150}, {1, 1, 10, 220, 130}, {-2, -1, 10, 160, 170}, {0, 0, -10, 200, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    cam->CameraProject(c.x, c.y, c.z);
    EXPECT_NEAR(TCamera::ProjectedX(), c.px, kPix);
    EXPECT_NEAR(TCamera::ProjectedY(), c.py, kPix);
  }
}

// What each light hands to OpenGL, read back in eye coordinates (the camera stands at the
// origin, so eye space is OpenGL world space): lights take the OpenGL lights in turn.
TEST_F(GLTest, LightsSetTheirOpenGLLights) {
  auto cam = TCamera::CreateCamera();
  auto sun = TLight::CreateLight(1);
  sun->RotateEntity(0, 90, 0);  // forward turns to -x: the direction toward the light is +x
  auto lamp = TLight::CreateLight(2);
  lamp->PositionEntity(1, 2, 3);
  lamp->LightRange(100);
  lamp->LightColor(255, 0, 51);
  auto spot = TLight::CreateLight(3);
  spot->RotateEntity(90, 0, 0);  // looks down
  spot->LightConeAngles(20, 60);
  TGlobal::RenderWorld();
  auto get = [](GLenum light, GLenum what) {
    std::array<float, 4> v{};
    glGetLightfv(light, what, v.data());
    return v;
  };
  auto near4 = [](const std::array<float, 4>& got, std::array<float, 4> want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "element " << i;
  };
  {
    SCOPED_TRACE("directional");
    near4(get(GL_LIGHT0, GL_POSITION), {1, 0, 0, 0});
    near4(get(GL_LIGHT0, GL_DIFFUSE), {1, 1, 1, 1});
    near4(get(GL_LIGHT0, GL_SPECULAR), {1, 1, 1, 1});
    EXPECT_EQ(get(GL_LIGHT0, GL_CONSTANT_ATTENUATION)[0], 1);  // untouched for a directional light
  }
  {
    SCOPED_TRACE("point");
    near4(get(GL_LIGHT1, GL_POSITION), {1, 2, -3, 1});
    near4(get(GL_LIGHT1, GL_DIFFUSE), {1, 0, 0.2f, 1});
    EXPECT_NEAR(get(GL_LIGHT1, GL_LINEAR_ATTENUATION)[0], 0.01f, 1e-7f);
    EXPECT_EQ(get(GL_LIGHT1, GL_CONSTANT_ATTENUATION)[0], 0);
    EXPECT_EQ(get(GL_LIGHT1, GL_SPOT_CUTOFF)[0], 180);
  }
  {
    SCOPED_TRACE("spot");
    near4(get(GL_LIGHT2, GL_POSITION), {0, 0, 0, 1});
    const auto dir = get(GL_LIGHT2, GL_SPOT_DIRECTION);
    EXPECT_NEAR(dir[0], 0, 1e-5f);
    EXPECT_NEAR(dir[1], -1, 1e-5f);
    EXPECT_NEAR(dir[2], 0, 1e-5f);
    EXPECT_EQ(get(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 30);
    EXPECT_EQ(get(GL_LIGHT2, GL_SPOT_EXPONENT)[0], 10);
  }
  EXPECT_EQ(TLight::light_no, 3);
}

// Fog modes: 0 and below switch fog off; 2 measures the radial eye distance, any other positive
// mode the eye-plane distance (where the driver offers the distance mode at all).
TEST_F(GLTest, FogModesAndRange) {
  auto cam = TCamera::CreateCamera();
  cam->CameraFogRange(5, 50);
  struct Case {
    int mode;
    bool on;
    GLint distance;
  };
  const Case cases[] = {{-1, false, 0},
                        {0, false, 0},
                        {1, true, GL_EYE_PLANE_ABSOLUTE_NV},
                        {2, true, GL_EYE_RADIAL_NV},
                        {3, true, GL_EYE_PLANE_ABSOLUTE_NV}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    cam->CameraFogMode(c.mode);
    TGlobal::RenderWorld();
    EXPECT_EQ(glIsEnabled(GL_FOG) == GL_TRUE, c.on);
    if (!c.on) continue;
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    GLfloat start = 0, end = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 50);
    if (GLEW_NV_fog_distance) {
      GLint distance = 0;
      glGetIntegerv(GL_FOG_DISTANCE_MODE_NV, &distance);
      EXPECT_EQ(distance, c.distance);
    }
  }
}

// An OpenGL light keeps nothing of the kind of light that held it before: each kind of light,
// drawn after each kind was freed from the same OpenGL light, sets it as that kind.
TEST_F(GLTest, ALightSetsItsKindWhateverHeldItsOpenGLLightBefore) {
  struct Kind {
    int type;
    float constant, linear, exponent, cutoff;  // linear: 1 / the range of 10 given below
  };
  const Kind kinds[] = {
      {1, 1, 0, 0, 180},     // directional
      {2, 0, 0.1f, 0, 180},  // point
      {3, 0, 0.1f, 10, 25},  // spot, its cone 50 degrees wide
  };
  auto cam = TCamera::CreateCamera();
  auto get = [](GLenum what) {
    GLfloat v[4] = {};
    glGetLightfv(GL_LIGHT0, what, v);
    return v[0];
  };
  for (const Kind& before : kinds)
    for (const Kind& now : kinds) {
      SCOPED_TRACE(testing::Message() << "type " << now.type << " after " << before.type);
      for (const Kind* kind : {&before, &now}) {
        auto light = TLight::CreateLight(kind->type);
        ASSERT_NE(light, nullptr);
        light->LightRange(10);
        light->LightConeAngles(20, 50);
        TGlobal::RenderWorld();
        light->FreeEntity();
      }
      // Freed lights leave the OpenGL light as they set it.
      EXPECT_EQ(get(GL_CONSTANT_ATTENUATION), now.constant);
      EXPECT_NEAR(get(GL_LINEAR_ATTENUATION), now.linear, 1e-7f);
      EXPECT_EQ(get(GL_SPOT_EXPONENT), now.exponent);
      EXPECT_EQ(get(GL_SPOT_CUTOFF), now.cutoff);
    }
}

TEST_F(GLTest, NinthLightIsRefused) {
  std::vector<std::shared_ptr<TLight>> lights;
  for (int i = 0; i < 8; ++i) {
    lights.push_back(TLight::CreateLight(i % 3 + 1));
    ASSERT_NE(lights.back(), nullptr);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i));
  }
  EXPECT_EQ(TLight::CreateLight(), nullptr);
  EXPECT_EQ(TLight::no_lights, 8);
  EXPECT_EQ(TLight::light_list.size(), 8u);
  // Freeing the first releases the highest slot in use.
  lights[0]->FreeEntity();
  EXPECT_EQ(TLight::no_lights, 7);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  lights[0]->FreeEntity();  // twice: nothing more released
  EXPECT_EQ(TLight::no_lights, 7);
  auto cam = TCamera::CreateCamera();
  lights[1]->HideEntity();
  TLight::light_no = 0;
  TGlobal::RenderWorld();
  EXPECT_FALSE(
      glIsEnabled(GL_LIGHT0));  // lights[1] took the first OpenGL light this pass and is hidden
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  TGlobal::ClearWorld(1, 0, 0);
  EXPECT_EQ(TLight::no_lights, 0);
  EXPECT_TRUE(TLight::light_list.empty());
}

TEST_F(GLTest, HandOverKeepsStacksBalancedAndRestoresState) {
  auto depth = [](GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
  };
  const GLenum stacks[] = {GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH,
                           GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH,
                           GL_TEXTURE_STACK_DEPTH};
  int before[5];
  for (int i = 0; i < 5; ++i) before[i] = depth(stacks[i]);
  EXPECT_GE(before[0], 1);
  TFlint2D::BeginTarv2D();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(depth(stacks[i]), before[i] - 1) << i;
  // The 2D layer changes what it likes.
  glDepthFunc(GL_ALWAYS);
  glAlphaFunc(GL_LESS, 0.1f);
  glDisable(GL_DEPTH_TEST);
  TFlint2D::EndTarv2D();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(depth(stacks[i]), before[i]) << i;
  EXPECT_EQ(depth(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_EQ(depth(GL_ALPHA_TEST_FUNC), GL_GEQUAL);
  GLfloat ref = 0;
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  EXPECT_FLOAT_EQ(ref, kMaskedAlphaReference);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  // Many frames stay balanced, and no GL error is raised (TearDown checks).
  for (int i = 0; i < 10; ++i) {
    TGlobal::RenderWorld();
    TFlint2D::BeginTarv2D();
    TFlint2D::EndTarv2D();
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(depth(stacks[i]), before[i]) << i;
}

TEST_F(GLTest, HardwareInfoIsRead) {
  EXPECT_FALSE(THardwareInfo::Renderer.empty());
  EXPECT_FALSE(THardwareInfo::Extensions.empty());
  EXPECT_EQ(TGlobal::vbo_enabled, THardwareInfo::VBOSupport);
  EXPECT_GE(THardwareInfo::MaxLights, 8);
  EXPECT_EQ(TGlobal::width, kWidth);
  EXPECT_EQ(TGlobal::depth, 32);
}

TEST_F(GLTest, AntiAliasedFrameMatchesPlainClear) {
  auto cam = TCamera::CreateCamera();
  cam->CameraClsColor(0, 0, 255);
  TGlobal::AntiAlias(4);
  TGlobal::RenderWorld();
  EXPECT_EQ(TGlobal::jitter, 0);
  const auto p = Pixel(300, 300);
  EXPECT_NEAR(p[2], 255, 2);
  EXPECT_NEAR(p[0], 0, 2);
}

}  // namespace

namespace {

TEST_F(GLTest, TextDrawsWhiteOverTheScene) {
  auto cam = TCamera::CreateCamera();
  cam->CameraClsColor(0, 0, 0);
  TGlobal::RenderWorld();
  TFlint2D::Text(10, 10, "#####");
  int lit = 0;
  for (int y = 10; y < 22; ++y)
    for (int x = 10; x < 40; ++x)
      if (Pixel(x, y) == std::array<int, 3>{255, 255, 255}) ++lit;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(Pixel(200, 200), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
