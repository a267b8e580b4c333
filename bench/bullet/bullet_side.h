// Bullet's side of the comparison: a btBvhTriangleMeshShape over the same triangles, and nearest
// hit queries through its tree walk, used the way its collision world uses them (the per-triangle
// test narrows to the nearest hit so far). Rays skip back faces, as ours do.
#pragma once

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <memory>
#include <vector>

namespace bullet_side {

struct Hit {
  bool hit = false;
  float fraction = 1.0f;
  int triangle = -1;
};

// A triangle mesh shape over copies of the arrays (three indices per triangle, x, y, z per
// vertex), its tree built with quantised node boxes (Bullet's default).
class Mesh {
 public:
  Mesh(const std::vector<int>& tris, const std::vector<float>& verts) : tris_(tris), verts_(verts) {
    array_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(tris_.size() / 3), tris_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(verts_.size() / 3), verts_.data(), 3 * static_cast<int>(sizeof(float)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
  }

  Hit ray(const btVector3& from, const btVector3& to) const {
    struct Callback : btTriangleRaycastCallback {
      Callback(const btVector3& f, const btVector3& t)
          : btTriangleRaycastCallback(f, t, kF_FilterBackfaces) {}
      btScalar reportHit(const btVector3&, btScalar fraction, int, int triangle) override {
        best.hit = true;
        best.fraction = fraction;
        best.triangle = triangle;
        return fraction;
      }
      Hit best;
    } callback(from, to);
    shape_->performRaycast(&callback, from, to);
    return callback.best;
  }

  // A sphere of the radius swept from `from` to `to`, against the front faces only (a hit whose
  // triangle faces along the move is passed over) and without a collision margin, as ours.
  Hit sphere(const btSphereShape& ball, const btVector3& from, const btVector3& to) const {
    btTransform start, end, identity;
    start.setIdentity();
    start.setOrigin(from);
    end.setIdentity();
    end.setOrigin(to);
    identity.setIdentity();
    struct Callback : btTriangleConvexcastCallback {
      using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
      btScalar reportHit(const btVector3&, const btVector3&, btScalar fraction, int,
                         int triangle) override {
        if (fraction <= m_hitFraction && facing) {
          best.hit = true;
          best.fraction = fraction;
          best.triangle = triangle;
          return fraction;
        }
        return m_hitFraction;
      }
      void processTriangle(btVector3* corners, int part, int index) override {
        const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
        facing = normal.dot(move) < 0;
        if (facing) btTriangleConvexcastCallback::processTriangle(corners, part, index);
      }
      Hit best;
      btVector3 move;
      bool facing = false;
    } callback(&ball, start, end, identity, 0);
    callback.move = to - from;
    btVector3 box_min, box_max;
    ball.getAabb(identity, box_min, box_max);
    shape_->performConvexcast(&callback, from, to, box_min, box_max);
    return callback.best;
  }

 private:
  std::vector<int> tris_;
  std::vector<float> verts_;
  std::unique_ptr<btTriangleIndexVertexArray> array_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace bullet_side
