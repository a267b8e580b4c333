#include "collision/mesh_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "collision/collision.h"
#include "collision/interface.h"
#include "tests/collision/test_meshes.h"

namespace collision {
namespace {

using collision_test::makeTree;
using collision_test::Owned;
using collision_test::Surface;

// n small triangles in a row along x, each centred at (2i + 1, 0, 0) and facing +y.
Surface row(int n, float spacing = 2.0f) {
  Surface s;
  for (int i = 0; i < n; ++i) {
    const float x = spacing * static_cast<float>(i);
    s.addTriangle(s.addVertex(x, 0, 0), s.addVertex(x + 1.5f, 0, 1), s.addVertex(x + 1.5f, 0, -1));
  }
  return s;
}

// Triangle index (within surface 1) of each triangle in a leaf.
std::vector<int> leafIndices(const MeshCollider& tree, const MeshCollider::Node& leaf) {
  std::vector<int> out;
  for (int t : leaf.triangles) out.push_back(tree.triangles()[t].index);
  return out;
}

const Transform identity;

TEST(MeshTree, LeavesHoldAtMostSixteenTrianglesSplitAtTheMedian) {
  Owned<C_MeshCollider> sixteen = makeTree({row(16)});
  ASSERT_EQ(sixteen->leaves().size(), 1u);
  EXPECT_EQ(sixteen->tree()->triangles.size(), 16u);

  Owned<C_MeshCollider> seventeen = makeTree({row(17)});
  const MeshCollider::Node* root = seventeen->tree();
  ASSERT_TRUE(root->left && root->right);
  EXPECT_TRUE(root->triangles.empty());
  EXPECT_EQ(leafIndices(*seventeen, *root->left), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(root->right->triangles.size(), 9u);
  // Leaves are listed depth first, left before right; boxes are tight.
  ASSERT_EQ(seventeen->leaves().size(), 2u);
  EXPECT_EQ(seventeen->leaves()[0], root->left.get());
  EXPECT_EQ(root->box.min, Vector(0, 0, -1));
  EXPECT_EQ(root->box.max, Vector(33.5f, 0, 1));
  EXPECT_EQ(root->left->box.max.x, 15.5f);
}

TEST(MeshTree, SplitAxisPrefersYOnTiesAndKeepsInputOrderOnEqualCentres) {
  // Triangles in the z = 0 plane spread over a 10 x 10 square, listed by x then y: split on y
  // when the x and y extents tie.
  Surface flat;
  for (int xi = 0; xi < 5; ++xi) {
    for (int yi = 0; yi < 4; ++yi) {
      const float x = 9.5f * static_cast<float>(xi) / 4.0f;
      const float y = 10.0f * static_cast<float>(yi) / 3.0f - (yi == 3 ? 0.5f : 0.0f);
      flat.addTriangle(flat.addVertex(x, y, 0), flat.addVertex(x + 0.5f, y, 0),
                       flat.addVertex(x, y + 0.5f, 0));
    }
  }
  Owned<C_MeshCollider> tree = makeTree({flat});
  const MeshCollider::Node* root = tree->tree();
  ASSERT_EQ(root->box.max.x - root->box.min.x, root->box.max.y - root->box.min.y);
  // The lower half in y went left: rows yi = 0 and 1 of every column, sorted by y with equal
  // centres in input order.
  EXPECT_EQ(leafIndices(*tree, *root->left), (std::vector<int>{0, 4, 8, 12, 16, 1, 5, 9, 13, 17}));

  // 20 triangles with one centre: the first ten as given go left.
  Surface same;
  for (int i = 0; i < 20; ++i) {
    const float w = 1.0f + static_cast<float>(i % 3);
    same.addTriangle(same.addVertex(-w, 0, -w), same.addVertex(0, 0, 2 * w),
                     same.addVertex(w, 0, -w));
  }
  Owned<C_MeshCollider> tied = makeTree({same});
  EXPECT_EQ(leafIndices(*tied, *tied->tree()->left),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(MeshTree, RayEndingOnTheBoxFaceStillEnters) {
  Owned<C_MeshCollider> tree = makeTree({collision_test::floorSurface()});
  Collision c;
  ASSERT_TRUE(tree->collide(Line(Vector(1, 5, 1), Vector(0, -5, 0)), 0.0f, identity, c));
  EXPECT_EQ(c.time, 1.0f);
  EXPECT_EQ(c.normal, Vector(0, 1, 0));
  EXPECT_EQ(c.surface, 1);
}

TEST(MeshTree, EqualTimesGoToTheTriangleTestedLater) {
  // The floor twice over in one surface: same time, the later copy (index 3) is reported.
  Surface twice = collision_test::floorSurface();
  twice.addQuad(0, 1, 2, 3);
  Owned<C_MeshCollider> tree = makeTree({twice});
  Collision c;
  ASSERT_TRUE(tree->collide(Line(Vector(-1, 5, 2), Vector(0, -10, 0)), 0.0f, identity, c));
  EXPECT_EQ(c.index, 2);
  Collision d;
  ASSERT_TRUE(tree->collide(Line(Vector(1, 5, -2), Vector(0, -10, 0)), 0.0f, identity, d));
  EXPECT_EQ(d.index, 3);
}

TEST(MeshTree, EqualTimesGoToTheLaterLeafEvenWhenItIsVisitedFirst) {
  // Fifteen flat fillers far off in -x, the same floor triangle twice, then sixteen tall walls
  // far off in +x: the split along x puts the first copy in the left leaf and the second in the
  // right one, whose tall box the falling ray enters first.
  Surface s;
  for (int i = 0; i < 15; ++i) {
    const float z = static_cast<float>(i);
    s.addTriangle(s.addVertex(-100, 0, z), s.addVertex(-100, 0, z + 1), s.addVertex(-99, 0, z));
  }
  for (int copy = 0; copy < 2; ++copy)
    s.addTriangle(s.addVertex(0, 0, 0), s.addVertex(0, 0, 4), s.addVertex(4, 0, 0));
  for (int i = 0; i < 16; ++i) {
    const float z = static_cast<float>(i);
    s.addTriangle(s.addVertex(100, 0, z), s.addVertex(100, 50, z), s.addVertex(100, 0, z + 1));
  }
  Owned<C_MeshCollider> tree = makeTree({s});
  ASSERT_GE(tree->leaves().size(), 2u);
  ASSERT_EQ(leafIndices(*tree, *tree->leaves()[0]).back(), 15);
  ASSERT_EQ(leafIndices(*tree, *tree->leaves()[1]).front(), 16);
  for (const float radius : {0.0f, 0.25f}) {
    Collision c;
    ASSERT_TRUE(tree->collide(Line(Vector(1, 40, 1), Vector(0, -50, 0)), radius, identity, c));
    EXPECT_EQ(c.index, 16) << "radius " << radius;
  }
}

TEST(MeshTree, SegmentStartingBetweenTheGridStepsNearAWallStillReachesIt) {
  // The mesh spans 65,534 units on every axis, so the node boxes' grid has one-unit steps; each
  // wall lies between two steps, across one axis, and a short segment starts between the wall
  // and the step it would be rounded to the wrong way.
  const struct {
    int axis;
    float wall, from, move;
  } cases[] = {{0, 100.9f, 100.8f, 0.2f},  {0, 100.1f, 100.2f, -0.2f}, {1, 100.9f, 100.8f, 0.2f},
               {1, 100.1f, 100.2f, -0.2f}, {2, 100.9f, 100.8f, 0.2f},  {2, 100.1f, 100.2f, -0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " wall " << c.wall);
    auto point = [&c](float along, float u, float v) {
      float p[3];
      p[c.axis] = along, p[(c.axis + 1) % 3] = u, p[(c.axis + 2) % 3] = v;
      return Vector(p[0], p[1], p[2]);
    };
    Surface s;
    auto add = [&s](const Vector& a, const Vector& b, const Vector& d) {
      s.addTriangle(s.addVertex(a.x, a.y, a.z), s.addVertex(b.x, b.y, b.z),
                    s.addVertex(d.x, d.y, d.z));
    };
    add(Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 0, 1));
    add(Vector(65534, 65534, 65534), Vector(65533, 65534, 65534), Vector(65534, 65534, 65533));
    // Facing against the move.
    const Vector w0 = point(c.wall, 200, 200), wu = point(c.wall, 201, 200),
                 wv = point(c.wall, 200, 201);
    if (c.move > 0)
      add(w0, wv, wu);
    else
      add(w0, wu, wv);
    Owned<C_MeshCollider> tree = makeTree({s});
    for (const float radius : {0.0f, 0.05f}) {
      Collision hit;
      ASSERT_TRUE(tree->collide(Line(point(c.from, 200.5f, 200.5f), point(c.move, 0, 0)), radius,
                                identity, hit))
          << "radius " << radius;
      EXPECT_NEAR(hit.time, (c.wall - c.from - radius * (c.move > 0 ? 1 : -1)) / c.move, 1e-3f);
      EXPECT_EQ(hit.index, 2);
    }
  }
}

TEST(MeshTree, EmptyMeshHitsNothingAndBadTrianglesAreLeftOut) {
  Owned<C_MeshCollider> empty = makeTree({});
  Collision c;
  EXPECT_FALSE(empty->collide(Line(Vector(0, 5, 0), Vector(0, -10, 0)), 0.5f, identity, c));
  EXPECT_FALSE(empty->intersects(*empty, identity));

  // One index past the vertex list and one corner at infinity, beside a good floor.
  Surface s = collision_test::floorSurface();
  s.tris.insert(s.tris.end(), {0, 1, 7});
  const int inf = s.addVertex(0, -INFINITY, 0);
  s.addTriangle(0, 1, inf);
  Owned<C_MeshCollider> tree = makeTree({s});
  EXPECT_EQ(tree->triangles().size(), 2u);
  ASSERT_TRUE(tree->collide(Line(Vector(1, 5, 1), Vector(0, -10, 0)), 0.0f, identity, c));
  EXPECT_EQ(c.time, 0.5f);
}

TEST(MeshTree, IndicesFrom32768OnAddressVertices) {
  Surface s;
  for (int v = 0; v < 40000; ++v) s.addVertex(static_cast<float>(v % 100), -5, 0);
  Surface floor = collision_test::floorSurface(2.0f);
  for (int v = 0; v < floor.vertexCount(); ++v) {
    s.addVertex(floor.verts[3 * v], floor.verts[3 * v + 1], floor.verts[3 * v + 2]);
  }
  s.addQuad(40000, 40001, 40002, 40003);
  Owned<C_MeshCollider> tree = makeTree({s});
  ASSERT_EQ(tree->triangles().size(), 2u);
  Collision c;
  ASSERT_TRUE(tree->collide(Line(Vector(1, 4, 1), Vector(0, -4, 0)), 0.0f, identity, c));
  EXPECT_EQ(c.time, 0.5f);
}

TEST(MeshTree, DegenerateQuadCannotPoisonAHit) {
  // A quad collapsed to a line and one collapsed to a point, in front of the floor.
  Surface s = collision_test::floorSurface();
  const int a = s.addVertex(0, 1, 0), b = s.addVertex(0, 1, 0), c = s.addVertex(1, 1, 1);
  s.addQuad(a, b, c, c);
  s.addQuad(a, a, b, b);
  Owned<C_MeshCollider> tree = makeTree({s});
  for (const float radius : {0.0f, 0.5f}) {
    Collision hit;
    ASSERT_TRUE(
        tree->collide(Line(Vector(0.5f, 3, 0.5f), Vector(0, -5, 0)), radius, identity, hit));
    EXPECT_TRUE(std::isfinite(hit.time));
    EXPECT_TRUE(hit.normal.finite());
    EXPECT_EQ(hit.surface, 1);
    EXPECT_LT(hit.index, 2) << "radius " << radius;
  }
}

TEST(MeshTree, IntersectsFindsCrossingTriangles) {
  Surface room = collision_test::roomSurface(4);
  Owned<C_MeshCollider> a = makeTree({room});
  Owned<C_MeshCollider> b = makeTree({room});
  EXPECT_TRUE(a->intersects(*b, identity));
  // Moved well clear of the other copy: no crossing.
  EXPECT_FALSE(a->intersects(*b, Transform(Matrix(), Vector(0, 10, 0))));
  // A single triangle poking down through the top of one column.
  Surface spike;
  spike.addTriangle(spike.addVertex(0.5f, 5, 0.4f), spike.addVertex(0.5f, 0.2f, 0.5f),
                    spike.addVertex(0.5f, 5, 0.6f));
  Owned<C_MeshCollider> c = makeTree({spike});
  EXPECT_TRUE(c->intersects(*a, identity));
  EXPECT_TRUE(a->intersects(*c, identity));
  EXPECT_FALSE(c->intersects(*a, Transform(Matrix(), Vector(0, 10, 0))));
}

// ---- Tree against brute force ----------------------------------------------------------------

struct BruteForceMesh {
  Surface grid;
  Surface scattered;
  Transform transform;
  // The mesh's own coordinates are the ones below times local_scale plus local_offset (the
  // transform undoing that), so that the same segments come through.
  float local_scale = 1.0f;
  Vector local_offset;
};

// A noisy 40 x 40 height grid (3,200 triangles) and 200 random triangles, as two surfaces, placed
// by a rotation, a translation and a uniform scale.
BruteForceMesh bruteForceMesh() {
  BruteForceMesh m;
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int z = 0; z <= 40; ++z) {
    for (int x = 0; x <= 40; ++x) {
      m.grid.addVertex(static_cast<float>(x), 1.5f * unit(rng), static_cast<float>(z));
    }
  }
  for (int z = 0; z < 40; ++z) {
    for (int x = 0; x < 40; ++x) {
      const int v = z * 41 + x;
      m.grid.addQuad(v, v + 41, v + 42, v + 1);
    }
  }
  for (int t = 0; t < 200; ++t) {
    const Vector centre(40 * unit(rng), -1 + 5 * unit(rng), 40 * unit(rng));
    for (int c = 0; c < 3; ++c) {
      m.scattered.addVertex(centre.x + 3 * unit(rng) - 1.5f, centre.y + 3 * unit(rng) - 1.5f,
                            centre.z + 3 * unit(rng) - 1.5f);
    }
    m.scattered.addTriangle(3 * t, 3 * t + 1, 3 * t + 2);
  }
  const float angle = 0.6f, scale = 1.7f;
  const Vector axis = Vector(1, 2, 0.5f).normalized();
  // Rotation about axis by angle (Rodrigues), then scaled.
  auto rotate = [&](const Vector& v) {
    const float c = std::cos(angle), s = std::sin(angle);
    return (v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1 - c))) * scale;
  };
  m.transform =
      Transform(Matrix(rotate(Vector(1, 0, 0)), rotate(Vector(0, 1, 0)), rotate(Vector(0, 0, 1))),
                Vector(-30, 12, 7));
  return m;
}

struct WorldTriangle {
  Vector a, b, c;
  int surface, index;
  Box box;  // of a, b and c
};

// Runs `queries` seeded random segments against the tree and against every triangle on its own
// in the tree's leaf order (depth first, left before right, then list order), the order whose
// last triangle wins a tie: answer, time, normal, surface and index must all agree. Counts the
// hits into hits.
void compareWithBruteForce(const BruteForceMesh& mesh, float radius, int queries, int& hits) {
  Owned<C_MeshCollider> tree = makeTree({mesh.grid, mesh.scattered});
  ASSERT_EQ(tree->triangles().size(), 3400u);

  // Every triangle mapped to world space once, exactly as the tree maps them, in leaf order.
  std::vector<WorldTriangle> world;
  const Surface* surfaces[2] = {&mesh.grid, &mesh.scattered};
  for (const MeshCollider::Node* leaf : tree->leaves()) {
    for (int n : leaf->triangles) {
      const MeshCollider::Triangle& tri = tree->triangles()[static_cast<size_t>(n)];
      const Surface& surf = *surfaces[tri.surface - 1];
      auto corner = [&](int c) {
        const int v = surf.tris[static_cast<size_t>(3 * tri.index + c)];
        return mesh.transform *
               Vector(surf.verts[3 * v], surf.verts[3 * v + 1], surf.verts[3 * v + 2]);
      };
      WorldTriangle w{corner(0), corner(1), corner(2), tri.surface, tri.index, Box(corner(0))};
      w.box.update(w.b);
      w.box.update(w.c);
      world.push_back(w);
    }
  }
  ASSERT_EQ(world.size(), 3400u);

  std::mt19937 rng(77 + static_cast<unsigned>(radius * 100));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  hits = 0;
  for (int q = 0; q < queries; ++q) {
    const Vector local_start(-2 + 44 * unit(rng), -2 + 7 * unit(rng), -2 + 44 * unit(rng));
    const Vector start = mesh.transform * (local_start * mesh.local_scale + mesh.local_offset);
    const Vector dir = Vector(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f) * 20.0f;
    const Line line(start, dir);

    Collision by_tree;
    const bool tree_hit = tree->collide(line, radius, mesh.transform, by_tree);

    // Every hit touches the sphere somewhere along the segment (a hit just before the start
    // touches the start sphere), so triangles far outside the segment's box can be passed over
    // without a sweep; the margin is generous and the test stays independent of the tree.
    Box reach(start);
    reach.update(start + dir);
    reach.expand(radius + 0.05f);
    Collision brute;
    bool brute_hit = false;
    for (const WorldTriangle& t : world) {
      if (!t.box.overlaps(reach)) continue;
      if (brute.triangleCollide(line, radius, t.a, t.b, t.c)) {
        brute.surface = t.surface;
        brute.index = t.index;
        brute_hit = true;
      }
    }

    ASSERT_EQ(tree_hit, brute_hit)
        << "query " << q << ": brute force time " << brute.time << " on surface " << brute.surface
        << " triangle " << brute.index;
    if (!tree_hit) continue;
    ++hits;
    ASSERT_EQ(by_tree.time, brute.time) << "query " << q;
    ASSERT_EQ(by_tree.normal, brute.normal) << "query " << q;
    ASSERT_EQ(by_tree.surface, brute.surface) << "query " << q;
    ASSERT_EQ(by_tree.index, brute.index) << "query " << q;
  }
}

class TreeAgainstBruteForce : public ::testing::TestWithParam<float> {};

TEST_P(TreeAgainstBruteForce, SameHitTimeAndNormal) {
  int hits = 0;
  compareWithBruteForce(bruteForceMesh(), GetParam(), 10000, hits);
  // The segments are meant to hit often enough for the comparison to mean something.
  EXPECT_GT(hits, 1500);
  RecordProperty("hits", hits);
}

TEST(TreeAgainstBruteForceSkewed, NonUniformScaleAndShear) {
  BruteForceMesh mesh = bruteForceMesh();
  mesh.transform.mat =
      Matrix(Vector(2.0f, 0.1f, 0.0f), Vector(0.3f, 0.5f, -0.2f), Vector(0.0f, 0.4f, 1.3f));
  int hits = 0;
  compareWithBruteForce(mesh, 0.3f, 2000, hits);
  EXPECT_GT(hits, 300);
}

TEST(TreeAgainstBruteForceSkewed, FarFromTheOrigin) {
  BruteForceMesh mesh = bruteForceMesh();
  mesh.transform.pos = Vector(4000, -3000, 2500);
  int hits = 0;
  compareWithBruteForce(mesh, 0.05f, 2000, hits);
  EXPECT_GT(hits, 300);
}

// The tree's node boxes sit on a grid over the mesh's own box; the segment is moved onto it for
// every query. A mesh much smaller or larger than its world size, or far from its own origin,
// must cull no hit on the way.
TEST(TreeAgainstBruteForceSkewed, MeshCoordinatesOfAnySizeAndOrigin) {
  const struct {
    float scale;
    Vector offset;
  } cases[] = {{0.001f, Vector()},
               {1000.0f, Vector()},
               {1.0f, Vector(3000, -1000, 500)},
               {50.0f, Vector(-2e5f, 0, 7e4f)}};
  for (const auto& c : cases) {
    BruteForceMesh mesh = bruteForceMesh();
    for (Surface* surf : {&mesh.grid, &mesh.scattered}) {
      for (size_t n = 0; n < surf->verts.size(); n += 3) {
        const Vector v =
            Vector(surf->verts[n], surf->verts[n + 1], surf->verts[n + 2]) * c.scale + c.offset;
        surf->verts[n] = v.x, surf->verts[n + 1] = v.y, surf->verts[n + 2] = v.z;
      }
    }
    const Matrix& m = mesh.transform.mat;
    const float inv = 1.0f / c.scale;
    mesh.transform.mat = Matrix(m.i * inv, m.j * inv, m.k * inv);
    mesh.transform.pos = mesh.transform.pos - mesh.transform.mat * c.offset;
    mesh.local_scale = c.scale;
    mesh.local_offset = c.offset;
    for (const float radius : {0.0f, 0.3f}) {
      SCOPED_TRACE(testing::Message() << "scale " << c.scale << " offset " << c.offset.x << ", "
                                      << c.offset.y << ", " << c.offset.z << " radius " << radius);
      int hits = 0;
      compareWithBruteForce(mesh, radius, 1000, hits);
      EXPECT_GT(hits, 150);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Radii, TreeAgainstBruteForce, ::testing::Values(0.0f, 0.05f, 0.5f));

}  // namespace
}  // namespace collision
