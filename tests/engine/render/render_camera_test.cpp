// RenderCamera's choice and order of meshes, with a stand-in mesh that records its drawing.
#include <string>
#include <vector>

#include "engine/scene/pivot.h"
#include "tests/engine/gl_fixture.h"
#include "platform/display.h"

namespace {

// FakeMesh::Update appends to drawn each time a mesh is drawn, so drawn records the draw order.
// SetUp clears it for every test.
std::vector<std::string> drawn;

// FakeMesh is an entity that reports itself as a mesh. It counts GetBounds calls and reports
// transparency through Alpha, so RenderCamera's choices can be seen without real geometry.
class FakeMesh : public TEntity {
 public:
  bool transparent = false;
  int bounds_calls = 0;

  static std::shared_ptr<FakeMesh> Create(const char* n, float z,
                                          const std::shared_ptr<TEntity>& parent = nullptr) {
    auto m = std::make_shared<FakeMesh>();
    m->name = n;
    // A cull radius of 1 gives each fake a sphere for the frustum and near-plane tests.
    m->cull_radius = 1;
    m->Register(parent);
    m->PositionEntity(0, 0, z, 1);
    return m;
  }
  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>&) override { return nullptr; }
  void Update() override { drawn.push_back(name); }
  bool IsMesh() const override { return true; }
  void GetBounds() override { ++bounds_calls; }
  int Alpha() override { return transparent ? 1 : 0; }
};

class RenderCameraTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    drawn.clear();
  }
  std::string Drawn() const {
    std::string s;
    for (const auto& n : drawn) s += n + " ";
    return s;
  }
};

// Positive orders come first, highest first, then opaque order 0, then transparent meshes farthest
// first, then negative orders.
TEST_F(RenderCameraTest, DrawsByOrderThenOpaqueThenFarthestTransparent) {
  auto cam = TCamera::CreateCamera();
  auto zero = FakeMesh::Create("zero", 10);
  auto minus = FakeMesh::Create("minus", 10);
  minus->order = -1;
  auto two = FakeMesh::Create("two", 10);
  two->order = 2;
  auto one = FakeMesh::Create("one", 10);
  one->order = 1;
  auto near_glass = FakeMesh::Create("near", 5);
  near_glass->transparent = true;
  auto far_glass = FakeMesh::Create("far", 50);
  far_glass->transparent = true;
  TGlobal::RenderWorld();
  EXPECT_EQ(Drawn(), "two one zero far near minus ");
  // alpha_order holds the squared distance: 50 * 50 = 2500 for the far glass. An opaque mesh keeps
  // 0.
  EXPECT_NEAR(far_glass->alpha_order, 2500, 0.1f);
  EXPECT_EQ(zero->alpha_order, 0);
  // The bounds are worked out once for each render of a mesh that is drawn.
  EXPECT_EQ(zero->bounds_calls, 1);
}

TEST_F(RenderCameraTest, SkipsInvisibleAndCulledMeshes) {
  auto cam = TCamera::CreateCamera();
  auto parent = TPivot::CreatePivot();
  auto hidden_by_parent = FakeMesh::Create("hidden", 10, parent);
  parent->HideEntity();
  auto clear = FakeMesh::Create("clear", 10);
  clear->EntityAlpha(0);
  auto faint = FakeMesh::Create("faint", 10);
  faint->EntityAlpha(0.01f);
  auto behind = FakeMesh::Create("behind", -10);
  // Near plane at 1: a sphere of radius 0.5 at 1.2 answers 0.7, which truncates to 0.
  auto grazing = FakeMesh::Create("grazing", 1.2f);
  grazing->cull_radius = 0.5f;
  // For close: 1.6 - 1 + 0.5 = 1.1, which truncates to 1, so it is kept.
  auto close = FakeMesh::Create("close", 1.6f);
  close->cull_radius = -0.5f;  // a radius set by hand counts by its size
  TGlobal::RenderWorld();
  EXPECT_EQ(Drawn(), "close faint ");
  // A mesh hidden through its parent is skipped before its bounds are asked for. The one behind
  // the camera has its bounds worked out and is culled afterwards.
  EXPECT_EQ(hidden_by_parent->bounds_calls, 0);
  EXPECT_EQ(behind->bounds_calls, 1);
}

// Both shown cameras draw m, including b with its small viewport.
TEST_F(RenderCameraTest, EveryShownCameraDrawsTheScene) {
  auto a = TCamera::CreateCamera();
  auto b = TCamera::CreateCamera();
  b->CameraViewport(0, 0, 10, 10);
  auto m = FakeMesh::Create("m", 10);
  TGlobal::RenderWorld();
  EXPECT_EQ(Drawn(), "m m ");
  drawn.clear();
  b->HideEntity();
  TGlobal::AntiAlias(2);  // two jittered passes (one plain pass without an accumulation buffer)
  TGlobal::RenderWorld();
  EXPECT_EQ(Drawn(), platform::DisplayHasAccumBuffer() ? "m m " : "m ");
}

}  // namespace
