#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "collision/collision.h"
#include "collision/collision_info.h"
#include "collision/interface.h"
#include "tests/collision/test_meshes.h"

namespace {

using collision::Collision;
using collision::COLLISION_EPSILON;
using collision::Line;
using collision::Vector;
using collision_test::makeTree;
using collision_test::Owned;
using collision_test::Surface;

// A target for a swept move: a mesh (method 2) or a sphere or box (methods 1 and 3) placed by a
// transform given as axes and position.
struct Target {
  int method = C_METHOD_POLYGON;
  C_MeshCollider* tree = nullptr;
  Vector position;
  float radius = 1.0f;
  Vector box_min, box_max;
  Vector i{1, 0, 0}, j{0, 1, 0}, k{0, 0, 1};
};

struct Impact {
  Vector coords, normal;
  float time;
  int surface, triangle;
};

struct MoveResult {
  bool moved = false;  // C_CollisionFinal answered 1
  Vector final_position;
  std::vector<Impact> impacts;
};

// One swept move in the engine's calling order: passes of detection over every target, then the
// response, until the response answers 0 or nothing is hit; then the final position.
MoveResult sweep(const std::vector<Target>& targets, const Vector& from, const Vector& to,
                 const Vector& radii, int response) {
  Owned<C_Vector> dest(C_CreateVecObject(to.x, to.y, to.z));
  Owned<C_Vector> src(C_CreateVecObject(from.x, from.y, from.z));
  Owned<C_Vector> rad(C_CreateVecObject(radii.x, radii.y, radii.z));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(dest.get(), src.get(), rad.get()));
  Owned<C_Vector> ai(C_CreateVecObject(0, 0, 0)), aj(C_CreateVecObject(0, 0, 0)),
      ak(C_CreateVecObject(0, 0, 0)), pos(C_CreateVecObject(0, 0, 0));
  Owned<C_Matrix> mat(C_CreateMatrixObject(ai.get(), aj.get(), ak.get()));
  Owned<C_TForm> tform(C_CreateTFormObject(mat.get(), pos.get()));

  MoveResult result;
  for (int pass = 0; pass < 50; ++pass) {
    Owned<C_Collision> coll(C_CreateCollisionObject());
    bool hit = false;
    for (const Target& t : targets) {
      C_UpdateVecObject(ai.get(), t.i.x, t.i.y, t.i.z);
      C_UpdateVecObject(aj.get(), t.j.x, t.j.y, t.j.z);
      C_UpdateVecObject(ak.get(), t.k.x, t.k.y, t.k.z);
      C_UpdateVecObject(pos.get(), t.position.x, t.position.y, t.position.z);
      C_UpdateMatrixObject(mat.get(), ai.get(), aj.get(), ak.get());
      C_UpdateTFormObject(tform.get(), mat.get(), pos.get());
      if (t.method != C_METHOD_POLYGON) {
        C_UpdateCollisionInfoObject(info.get(), t.radius, t.box_min.x, t.box_min.y, t.box_min.z,
                                    t.box_max.x, t.box_max.y, t.box_max.z);
      }
      hit = C_CollisionDetect(info.get(), coll.get(), tform.get(), t.tree, t.method) == 1 || hit;
    }
    if (!hit) break;
    const int more = C_CollisionResponse(info.get(), coll.get(), response);
    result.impacts.push_back({{C_CollisionX(), C_CollisionY(), C_CollisionZ()},
                              {C_CollisionNX(), C_CollisionNY(), C_CollisionNZ()},
                              C_CollisionTime(),
                              C_CollisionSurface(),
                              C_CollisionTriangle()});
    if (!more) break;
  }
  result.moved = C_CollisionFinal(info.get()) == 1;
  if (result.moved)
    result.final_position = {C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ()};
  return result;
}

void expectNear(const Vector& a, const Vector& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Target meshTarget(C_MeshCollider* tree) {
  Target t;
  t.tree = tree;
  return t;
}

// A big vertical quad through the corners a, b, c, d (front side by the usual winding).
Surface quad(const Vector& a, const Vector& b, const Vector& c, const Vector& d) {
  Surface s;
  s.addQuad(s.addVertex(a.x, a.y, a.z), s.addVertex(b.x, b.y, b.z), s.addVertex(c.x, c.y, c.z),
            s.addVertex(d.x, d.y, d.z));
  return s;
}

TEST(SweptResponse, FloorStopsOrSlidesTheMover) {
  Owned<C_MeshCollider> floor = makeTree({collision_test::floorSurface()});
  struct Case {
    Vector radii, from, to;
    int response;
    Vector final_position, contact;
    float time;
  };
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f},
       {0, 1, 0},
       {2, 0.2f, 0},
       C_RESPONSE_STOP,
       {1.2475f, 0.501f, 0},
       {1.25f, 0, 0},
       0.625f},
      {{0.5f, 0.5f, 0.5f},
       {0, 1, 0},
       {2, 0.2f, 0},
       C_RESPONSE_SLIDE,
       {2, 0.501f, 0},
       {1.25f, 0, 0},
       0.625f},
      {{0.5f, 0.5f, 0.5f},
       {0, 1, 0},
       {2, 0.2f, 0},
       C_RESPONSE_SLIDE_XZ,
       {2, 0.501f, 0},
       {1.25f, 0, 0},
       0.625f},
      // An ellipsoid: contact and final position come back in unscaled space.
      {{0.5f, 1, 0.5f},
       {0, 2, 0},
       {2, 0.4f, 0},
       C_RESPONSE_SLIDE,
       {2, 1.002f, 0},
       {1.25f, 0, 0},
       0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    const MoveResult r = sweep({meshTarget(floor.get())}, c.from, c.to, c.radii, c.response);
    ASSERT_EQ(r.impacts.size(), 1u);
    EXPECT_FLOAT_EQ(r.impacts[0].time, c.time);
    expectNear(r.impacts[0].coords, c.contact);
    expectNear(r.impacts[0].normal, Vector(0, 1, 0));
    EXPECT_EQ(r.impacts[0].surface, 1);
    ASSERT_TRUE(r.moved);
    expectNear(r.final_position, c.final_position);
  }
}

TEST(SweptResponse, DetectionTimeIsTheFractionOfTheMove) {
  Owned<C_MeshCollider> floor = makeTree({collision_test::floorSurface()});
  Owned<C_Vector> dest(C_CreateVecObject(2, 0.2f, 0)), src(C_CreateVecObject(0, 1, 0)),
      radii(C_CreateVecObject(0.5f, 0.5f, 0.5f));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(dest.get(), src.get(), radii.get()));
  collision::Transform identity;
  Owned<C_Collision> coll(C_CreateCollisionObject());
  ASSERT_EQ(C_CollisionDetect(info.get(), coll.get(), &identity, floor.get(), C_METHOD_POLYGON), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.625f);
}

TEST(SweptResponse, NoHitMeansNoFinalPosition) {
  Owned<C_MeshCollider> floor = makeTree({collision_test::floorSurface()});
  // Leave a known final position behind, then move clear of the floor.
  const MoveResult first = sweep({meshTarget(floor.get())}, {0, 1, 0}, {2, 0.2f, 0},
                                 {0.5f, 0.5f, 0.5f}, C_RESPONSE_STOP);
  ASSERT_TRUE(first.moved);
  const MoveResult clear =
      sweep({meshTarget(floor.get())}, {0, 3, 0}, {1, 4, 0}, {0.5f, 0.5f, 0.5f}, C_RESPONSE_STOP);
  EXPECT_FALSE(clear.moved);
  EXPECT_TRUE(clear.impacts.empty());
  expectNear({C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ()}, first.final_position, 0);
}

TEST(SweptResponse, StopLeavesTheMoverJustShortOfASphere) {
  Target ball;
  ball.method = C_METHOD_SPHERE;
  ball.radius = 1.0f;
  const MoveResult r = sweep({ball}, {-5, 0, 0}, {5, 0, 0}, {0.5f, 0.5f, 0.5f}, C_RESPONSE_STOP);
  ASSERT_EQ(r.impacts.size(), 1u);
  expectNear(r.impacts[0].coords, Vector(-1, 0, 0));
  expectNear(r.impacts[0].normal, Vector(-1, 0, 0));
  expectNear(r.final_position, Vector(-1.501f, 0, 0));
}

TEST(SweptResponse, SlideIntoARightAngledCornerFollowsTheCrease) {
  // Walls facing +x (at x = 0) and +z (at z = 0).
  Owned<C_MeshCollider> walls =
      makeTree({quad({0, -10, -10}, {0, 10, -10}, {0, 10, 50}, {0, -10, 50}),
                quad({-10, -10, 0}, {50, -10, 0}, {50, 10, 0}, {-10, 10, 0})});
  const MoveResult r = sweep({meshTarget(walls.get())}, {3, 0, 2}, {-1, 2, -3}, {0.5f, 0.5f, 0.5f},
                             C_RESPONSE_SLIDE);
  ASSERT_GE(r.impacts.size(), 2u);
  ASSERT_TRUE(r.moved);
  EXPECT_NEAR(r.final_position.x, 0.501f, 1e-4f);
  EXPECT_NEAR(r.final_position.z, 0.501f, 1e-4f);
  EXPECT_GT(r.final_position.y, 0.5f);
  EXPECT_LE(r.final_position.y, 2.0f);
}

TEST(SweptResponse, NearlyFacingWallsPutTheMoverBackAtItsStart) {
  // A wall facing +x at x = 0 and one facing (almost) -x that closes in on it as z grows: the
  // mover slides along the first into the second, and there is no way on.
  const float slope = 0.001f;
  auto f = [slope](float z) { return 1.2f - slope * z; };
  Owned<C_MeshCollider> walls = makeTree(
      {quad({0, -10, -10}, {0, 10, -10}, {0, 10, 500}, {0, -10, 500}),
       quad({f(-10), -10, -10}, {f(500), -10, 500}, {f(500), 10, 500}, {f(-10), 10, -10})});
  const Vector start(0.6f, 0, 0);
  const MoveResult r =
      sweep({meshTarget(walls.get())}, start, {-1, 0, 400}, {0.5f, 0.5f, 0.5f}, C_RESPONSE_SLIDE);
  ASSERT_EQ(r.impacts.size(), 2u);
  EXPECT_EQ(r.impacts[0].surface, 1);
  EXPECT_EQ(r.impacts[1].surface, 2);
  ASSERT_TRUE(r.moved);
  EXPECT_EQ(r.final_position, start);
}

TEST(SweptResponse, TenthHitEndsTheMoveAtItsStart) {
  // A fresh sphere is put in the mover's way on every pass, off to one side so that it glances
  // off and slides on.
  Owned<C_Vector> dest(C_CreateVecObject(100, 0, 0)), src(C_CreateVecObject(0, 0, 0)),
      radii(C_CreateVecObject(0.5f, 0.5f, 0.5f));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(dest.get(), src.get(), radii.get()));
  int responses = 0;
  int more = 1;
  for (int pass = 0; more && pass < 20; ++pass) {
    const Line& move = info->move_line;
    const Vector side = move.dir.cross(Vector(0, 1, 0)).normalized();
    collision::Transform target;
    target.pos = move.at(0.5f) + side * 0.99f;
    C_UpdateCollisionInfoObject(info.get(), 0.5f, 0, 0, 0, 0, 0, 0);
    Owned<C_Collision> coll(C_CreateCollisionObject());
    ASSERT_EQ(C_CollisionDetect(info.get(), coll.get(), &target, nullptr, C_METHOD_SPHERE), 1)
        << "pass " << pass;
    more = C_CollisionResponse(info.get(), coll.get(), C_RESPONSE_SLIDE);
    ++responses;
  }
  EXPECT_EQ(responses, 10);
  ASSERT_EQ(C_CollisionFinal(info.get()), 1);
  EXPECT_EQ(Vector(C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ()), Vector(0, 0, 0));
}

TEST(SweptResponse, HorizontalLimitKeepsAMoverFromCreepingDownASlope) {
  // A slope falling toward +x; the mover drops straight onto it.
  Surface slope = quad({-10, 5, -10}, {-10, 5, 10}, {10, -5, 10}, {10, -5, -10});
  Owned<C_MeshCollider> tree = makeTree({slope});
  const Vector from(0, 3, 0), to(0, -1, 0);
  const MoveResult limited =
      sweep({meshTarget(tree.get())}, from, to, {0.5f, 0.5f, 0.5f}, C_RESPONSE_SLIDE_XZ);
  ASSERT_TRUE(limited.moved);
  // No horizontal move asked for, so none is made: the mover stays where it landed.
  EXPECT_EQ(limited.final_position.x, 0.0f);
  EXPECT_EQ(limited.final_position.z, 0.0f);
  const MoveResult free =
      sweep({meshTarget(tree.get())}, from, to, {0.5f, 0.5f, 0.5f}, C_RESPONSE_SLIDE);
  ASSERT_TRUE(free.moved);
  EXPECT_GT(free.final_position.x, limited.final_position.x + 0.5f);
}

TEST(SweptResponse, MovesIntoBoxesFromAnySideAfterRotation) {
  // A unit box turned 90 degrees about y and placed at (10, 0, 0): its local +x face faces
  // world -z... the mover comes in along -x and meets the face at world x = 11.
  Target box;
  box.method = C_METHOD_BOX;
  box.box_min = {-1, -1, -1};
  box.box_max = {1, 1, 1};
  box.position = {10, 0, 0};
  box.i = {0, 0, -2};  // scale is ignored for boxes
  box.j = {0, 2, 0};
  box.k = {2, 0, 0};
  const MoveResult r =
      sweep({box}, {20, 0.5f, 0.2f}, {0, 0.5f, 0.2f}, {0.5f, 0.5f, 0.5f}, C_RESPONSE_STOP);
  ASSERT_EQ(r.impacts.size(), 1u);
  expectNear(r.impacts[0].normal, Vector(1, 0, 0));
  expectNear(r.impacts[0].coords, Vector(11, 0.5f, 0.2f));
  expectNear(r.final_position, Vector(11.501f, 0.5f, 0.2f));
}

// ---- The swept-sphere tests on their own ----------------------------------------------------

TEST(SweptSphere, RaysHitFacesAndSpheresAlsoHitEdges) {
  const Vector a(0, 0, 0), b(0, 0, 4), c(4, 0, 0);  // facing +y
  struct Case {
    Vector origin;
    float radius;
    bool hit;
    float time;
  };
  const Case cases[] = {
      {{1, 2, 1}, 0.0f, true, 0.5f},    // through the interior, at the plane
      {{-0.1f, 2, 1}, 0.0f, false, 1},  // 0.1 outside the edge x = 0
      {{-0.1f, 2, 1}, 0.2f, true, -1},  // a sphere of 0.2 on the same line meets that edge
      {{1, -2, 1}, 0.0f, false, 1},     // arriving from the back side
  };
  for (const Case& k : cases) {
    Collision coll;
    const float dy = k.origin.y > 0 ? -4.0f : 4.0f;
    EXPECT_EQ(coll.triangleCollide(Line(k.origin, Vector(0, dy, 0)), k.radius, a, b, c), k.hit)
        << k.origin.x << " " << k.radius;
    if (k.hit && k.time >= 0) {
      EXPECT_FLOAT_EQ(coll.time, k.time);
    } else if (k.hit) {
      // The edge contact: the normal leans out over the edge.
      EXPECT_LT(coll.normal.x, 0.0f);
      EXPECT_GT(coll.normal.y, 0.0f);
    }
  }
  // Moving away from the front side never hits.
  Collision away;
  EXPECT_FALSE(away.triangleCollide(Line(Vector(1, 0.2f, 1), Vector(0, 4, 0)), 0.5f, a, b, c));
}

TEST(SweptSphere, StartsSlightlyInsideArePardonedUpToTheTolerance) {
  const Vector a(-10, 0, -10), b(-10, 0, 10), c(10, 0, 10);
  struct Case {
    float start_y;
    bool hit;
  };
  for (const Case& k : {Case{0.4995f, true}, Case{0.498f, false}}) {
    Collision coll;
    EXPECT_EQ(coll.triangleCollide(Line(Vector(0, k.start_y, 0), Vector(0, -1, 0)), 0.5f, a, b, c),
              k.hit)
        << k.start_y;
  }
}

TEST(SweptSphere, GrazingContactsBehindTheStartCountOnlyWhileStillTouching) {
  // Passing a sphere tangentially: the entry lies half a unit behind the start, where the
  // mover no longer touches the target.
  Collision passed;
  EXPECT_FALSE(passed.sphereCollide(Line(Vector(0.5f, 0.9999995f, 0), Vector(1, 0, 0)), 0.5f,
                                    Vector(0, 0, 0), 0.5f));
  // Still overlapping the target by 0.0004 at the start: accepted.
  Collision touching;
  EXPECT_TRUE(touching.sphereCollide(Line(Vector(0, 0.9996f, 0), Vector(1, 0, 0)), 0.5f,
                                     Vector(0, 0, 0), 0.5f));
  EXPECT_LT(touching.time, 0.0f);
}

TEST(SweptSphere, StartsTouchingAtAShallowAngleAreStillHits) {
  // Each mover starts 0.0005 inside a target and heads into it so shallowly that its contact
  // at the hit time lies a whole unit behind the start; the start sphere still touches the
  // target, so the hit counts (before the start). The same move shifted off the target, where
  // the start sphere touches nothing, is a phantom and finds nothing.
  const Vector a(-10, 0, -10), b(-10, 0, 10), c(10, 0, 10);  // floor facing +y, x <= z
  const collision::Box slab(Vector(-10, -1, -10), Vector(10, 0, 10));
  const float r = 0.5f;
  // Across the x = -10 edge of the floor: unit vector from the edge to the start centre.
  const Vector out = Vector(-0.3f, 0.4f, 0).normalized();
  struct Case {
    const char* what;
    Vector from, dir;
    bool hit;
  };
  const Case floor_cases[] = {
      {"face", {-2, r - 0.0005f, 5}, {0, -0.002f, 4}, true},
      {"face, start off the far edge", {-2, r - 0.0005f, 11}, {0, -0.002f, 8}, false},
      {"along the edge", Vector(-10, 0, 0) + out * (r - 0.0005f), out * -0.002f + Vector(0, 0, 4),
       true},
  };
  for (const Case& k : floor_cases) {
    Collision coll;
    EXPECT_EQ(coll.triangleCollide(Line(k.from, k.dir), r, a, b, c), k.hit) << k.what;
    if (k.hit) {
      EXPECT_LT(coll.time, 0.0f) << k.what;
    }
  }
  const Case box_cases[] = {
      {"box face", {-2, r - 0.0005f, 5}, {0, -0.002f, 4}, true},
      {"box face, start beyond it", {-2, r - 0.0005f, 10.8f}, {0, -0.002f, 8}, false},
  };
  for (const Case& k : box_cases) {
    Collision coll;
    EXPECT_EQ(coll.boxCollide(Line(k.from, k.dir), r, slab), k.hit) << k.what;
  }
  // A large sphere: overlapping by 0.0004, heading in at a shallow angle.
  Collision coll;
  EXPECT_TRUE(
      coll.sphereCollide(Line(Vector(0, 20.4996f, 0), Vector(4, -0.002f, 0)), r, Vector(), 20));
  EXPECT_LT(coll.time, 0.0f);

  // Through the response: a mover resting 0.0005 inside a floor and pressing gently into it
  // slides on, lifted clear of it, instead of sinking through.
  Owned<C_MeshCollider> floor = makeTree({collision_test::floorSurface()});
  const MoveResult slid = sweep({meshTarget(floor.get())}, {0, r - 0.0005f, 1}, {3, r - 0.0025f, 1},
                                {r, r, r}, C_RESPONSE_SLIDE);
  ASSERT_TRUE(slid.moved);
  EXPECT_NEAR(slid.final_position.y, r + COLLISION_EPSILON, 1e-5f);
  EXPECT_NEAR(slid.final_position.x, 3, 1e-3f);
}

// Distance from p to the triangle (a, b, c), in double precision (closest point by regions).
double distanceToTriangle(const Vector& p, const Vector& a, const Vector& b, const Vector& c) {
  struct D {
    double x, y, z;
    D operator-(const D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    D operator+(const D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    D operator*(double s) const { return {x * s, y * s, z * s}; }
    double dot(const D& o) const { return x * o.x + y * o.y + z * o.z; }
  };
  const D P{p.x, p.y, p.z}, A{a.x, a.y, a.z}, B{b.x, b.y, b.z}, C{c.x, c.y, c.z};
  auto onSegment = [](const D& q, const D& s, const D& e) {
    const D se = e - s;
    double u = (q - s).dot(se) / se.dot(se);
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    const D d = q - (s + se * u);
    return std::sqrt(d.dot(d));
  };
  const D ab = B - A, ac = C - A, ap = P - A;
  const double d00 = ab.dot(ab), d01 = ab.dot(ac), d11 = ac.dot(ac);
  const double d20 = ap.dot(ab), d21 = ap.dot(ac), den = d00 * d11 - d01 * d01;
  const double v = (d11 * d20 - d01 * d21) / den, w = (d00 * d21 - d01 * d20) / den;
  if (v >= 0 && w >= 0 && v + w <= 1) {
    const D d = P - (A + ab * v + ac * w);
    return std::sqrt(d.dot(d));
  }
  return std::min({onSegment(P, A, B), onSegment(P, B, C), onSegment(P, C, A)});
}

TEST(SweptSphere, HitsBeforeTheStartOnlyWhereTheStartSphereTouches) {
  // Random spheres starting near random triangles, within the tolerance of touching them, on
  // moves of every slant: a hit before the start is only ever reported while the start sphere
  // (grown by the tolerance) reaches the triangle.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int before_start = 0;
  for (int n = 0; n < 20000; ++n) {
    const Vector a(4 * u(rng), 4 * u(rng), 4 * u(rng));
    const Vector b = a + Vector(4 * u(rng), 4 * u(rng), 4 * u(rng));
    const Vector c = a + Vector(4 * u(rng), 4 * u(rng), 4 * u(rng));
    const Vector normal = (b - a).cross(c - a).normalized();
    const float r = n % 4 == 0 ? 0.0f : 0.05f + 0.5f * (u(rng) + 1);
    // A start just off the plane, possibly beside the triangle, touching or not.
    const Vector on_plane = a + (b - a) * (0.7f * u(rng) + 0.3f) + (c - a) * (0.7f * u(rng) + 0.3f);
    const Vector start = on_plane + normal * (r + 0.0015f * u(rng));
    // Mostly along the plane, slightly into it.
    const Vector along =
        (b - a).cross(normal).normalized() * (3 * u(rng)) + (b - a).normalized() * (3 * u(rng));
    const Vector dir = along - normal * (0.01f * (u(rng) + 1));
    Collision coll;
    if (!coll.triangleCollide(Line(start, dir), r, a, b, c) || coll.time >= 0) continue;
    ++before_start;
    ASSERT_LE(distanceToTriangle(start, a, b, c), r + COLLISION_EPSILON + 1e-4) << "case " << n;
  }
  EXPECT_GT(before_start, 500);
}

TEST(SweptSphere, DegenerateTrianglesAndNonFiniteValuesAreNeverHits) {
  const Line down(Vector(0.2f, 3, 0.2f), Vector(0, -5, 0));
  const Vector p(0, 0, 0), q(1, 0, 1), inf(INFINITY, 0, 0), nan(NAN, 0, 0);
  const Vector triangles[][3] = {{p, p, q}, {p, q, q}, {p, p, p}, {p, q, inf}, {p, nan, q}};
  for (const auto& t : triangles) {
    for (const float r : {0.0f, 0.5f}) {
      Collision coll;
      EXPECT_FALSE(coll.triangleCollide(down, r, t[0], t[1], t[2]));
      EXPECT_EQ(coll.time, 1.0f);
    }
  }
  Collision coll;
  EXPECT_FALSE(coll.update(down, NAN, Vector(0, 1, 0), 0.0f));
  EXPECT_FALSE(coll.update(down, 0.5f, Vector(NAN, NAN, NAN), 0.0f));
  EXPECT_FALSE(coll.update(down, -INFINITY, Vector(0, 1, 0), 0.0f));
  // A zero-length move finds nothing.
  EXPECT_FALSE(
      coll.sphereCollide(Line(Vector(0, 0, 0), Vector(0, 0, 0)), 1.0f, Vector(0, 0, 0), 1.0f));
}

TEST(SweptSphere, ZeroRadiusIsTreatedAsASphere) {
  Owned<C_MeshCollider> floor = makeTree({collision_test::floorSurface()});
  // No y radius: a sphere of the x radius.
  const MoveResult r =
      sweep({meshTarget(floor.get())}, {0, 1, 0}, {2, 0.2f, 0}, {0.5f, 0, 0.5f}, C_RESPONSE_SLIDE);
  ASSERT_TRUE(r.moved);
  expectNear(r.final_position, Vector(2, 0.501f, 0));
  // No x radius: a point, which slides 0.001 above the floor.
  const MoveResult p =
      sweep({meshTarget(floor.get())}, {0, 1, 0}, {2, -1, 0}, {0, 1, 0}, C_RESPONSE_SLIDE);
  ASSERT_TRUE(p.moved);
  expectNear(p.final_position, Vector(2, 0.001f, 0));
}

}  // namespace

namespace {

TEST(SweptSphere, BoxAnswersWhetherItRecordedAHit) {
  // Rays and spheres aimed at points on the box's edges, where rounding can put a later face's
  // plane a hair beyond a hit just accepted on an earlier face: the answer must still report
  // that hit, or the caller would ignore a nearer hit the collision already holds.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const collision::Box box(Vector(-1.3f, 0.2f, 2.1f), Vector(0.7f, 1.9f, 3.3f));
  int hits = 0;
  for (int n = 0; n < 20000; ++n) {
    const int c0 = n % 8;
    const int c1 = c0 ^ (1 << (n / 8 % 3));
    const float s = u(rng);
    const Vector target = box.corner(c0) * s + box.corner(c1) * (1 - s);
    const Vector from = target + Vector(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f) * 8.0f;
    const Line line(from, (target - from) * (1.0f + u(rng)));
    const float radius = n % 3 == 0 ? 0.0f : 0.2f * u(rng);
    Collision coll;
    const bool answer = coll.boxCollide(line, radius, box);
    ASSERT_EQ(answer, coll.time != 1.0f) << "ray " << n;
    hits += answer;
  }
  EXPECT_GT(hits, 15000);
}

}  // namespace
