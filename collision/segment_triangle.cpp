// C_IntersectSegmentTriangle: a segment against one front-facing triangle, with barycentric
// weights. Offered by the interface; the engine does not call it.
#include "collision/geometry.h"
#include "collision/interface.h"

using collision::Vector;

extern "C" int C_IntersectSegmentTriangle(float px, float py, float pz, float qx, float qy,
                                          float qz, float ax, float ay, float az, float bx,
                                          float by, float bz, float cx, float cy, float cz,
                                          float* u, float* v, float* w, float* t) {
  const Vector p(px, py, pz), q(qx, qy, qz), a(ax, ay, az), b(bx, by, bz), c(cx, cy, cz);
  const Vector ab = b - a;
  const Vector ac = c - a;
  const Vector qp = p - q;
  const Vector n = ab.cross(ac);  // not normalised: d, t, v, w share its scale
  const float d = qp.dot(n);
  // Parallel to the plane, or leaving it from the back.
  if (d <= 0.0f) return 0;

  const Vector ap = p - a;
  float tt = ap.dot(n);
  *t = tt;
  if (tt < 0.0f || tt > d) return 0;

  const Vector e = qp.cross(ap);
  float vv = ac.dot(e);
  *v = vv;
  if (vv < 0.0f || vv > d) return 0;
  float ww = -ab.dot(e);
  *w = ww;
  if (ww < 0.0f || vv + ww > d) return 0;

  tt /= d;
  vv /= d;
  ww /= d;
  *t = tt;
  *v = vv;
  *w = ww;
  *u = 1.0f - vv - ww;
  return 1;
}
