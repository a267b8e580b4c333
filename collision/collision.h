// Swept-sphere tests: a sphere of radius r whose centre moves along a line (origin o, direction d,
// the centre at time t is o + d t) against a sphere, a triangle or an axis-aligned box. Each test
// keeps only hits no later than the best time found so far, so the nearest hit survives whatever
// the order of the tests; on equal times the later candidate wins.
//
// Cost: a handful of float operations per test, no allocation (frames come from the pools of
// temporaries). Main thread only.
#pragma once

#include "collision/geometry.h"

namespace collision {

// Hits that start this far inside a plane (measured along its normal) are still accepted, and
// the response stops this far short of the hit plane.
inline constexpr float COLLISION_EPSILON = 0.001f;

// The nearest hit so far.
struct Collision {
  float time = 1.0f;  // line parameter of the hit
  Vector normal;      // unit normal at the hit, facing the moving sphere
  int surface = 0;    // surface number and triangle index of a mesh hit, changed only by one
  int index = 0;

  // Accepts a candidate hit at time t with normal n for a sphere of `radius` when t is finite
  // and no later than `time`, the sphere moves against n, and the hit lies at most 0.001 behind
  // the start along n. A hit before the start (t < 0) counts only when the start sphere itself
  // still reaches what was hit: the caller says so through start_touches (the start centre over
  // the face, within reach of the edge or sphere), or else the contact point (centre at t minus
  // n radius) lies within radius + 0.001 of the start centre. On acceptance, sets time and
  // normal (surface and index are left alone).
  bool update(const Line& line, float t, const Vector& n, float radius, bool start_touches = false);

  // Target sphere of radius target_radius around centre.
  bool sphereCollide(const Line& line, float radius, const Vector& centre, float target_radius);
  // One-sided triangle facing (b - a) x (c - a): face, then (for radius > 0) edges and corners.
  // A triangle without a finite unit normal (zero area, non-finite corner) is never hit. The
  // edges are tried only when the sphere touches the plane no later than `time`; plane_time,
  // when given, receives that touching time whenever a hit is accepted.
  bool triangleCollide(const Line& line, float radius, const Vector& a, const Vector& b,
                       const Vector& c, float* plane_time = nullptr);
  // Axis-aligned box, from outside.
  bool boxCollide(const Line& line, float radius, const Box& box);
};

// The swept sphere against the edge a-b (a cylinder) and its corner a. face_normal is the face's
// unit normal, edge_normal the unit normal of the edge plane, pointing into the face.
bool edgeTest(const Vector& a, const Vector& b, const Vector& face_normal,
              const Vector& edge_normal, const Line& line, float radius, Collision& collision);

}  // namespace collision
