// The plain objects of the flat interface and the result accessors. Objects made here belong to
// the caller; the matching delete function takes the ownership back.
#include "collision/interface.h"

#include <memory>

#include "collision/collision.h"
#include "collision/geometry.h"
#include "collision/results.h"

namespace collision {

// Process-wide results of the last test, read by the C_Collision... accessors below; they start at
// zero, so a read before any test answers 0.
float col_time = 0.0f;
Vector col_normal;
int col_surface = 0;
int col_index = 0;
Vector col_coords;
Vector col_pos;

}  // namespace collision

using namespace collision;

namespace {

// Lets every function treat a null vector argument as a default Vector instead of dereferencing
// it.
Vector valueOf(const Vector* v) { return v ? *v : Vector(); }

}  // namespace

extern "C" {

Vector* C_CreateVecObject(float x, float y, float z) {
  // release hands the new object to the caller, so nothing here frees it; the matching delete
  // function below takes it back.
  return std::make_unique<Vector>(x, y, z).release();
}

void C_UpdateVecObject(Vector* vec, float x, float y, float z) {
  // A null object is ignored; otherwise the values are copied in place, so the caller's pointer
  // stays valid.
  if (vec) *vec = Vector(x, y, z);
}

// A null vector reads as a default Vector's components rather than failing.
float C_VecX(Vector* vec) { return valueOf(vec).x; }
float C_VecY(Vector* vec) { return valueOf(vec).y; }
float C_VecZ(Vector* vec) { return valueOf(vec).z; }

// Wrapping the pointer in a unique_ptr frees it when the scope ends; a null pointer leaves the
// unique_ptr empty, so nothing is freed.
void C_DeleteVecObject(Vector* vec) { std::unique_ptr<Vector> owned(vec); }

Line* C_CreateLineObject(float ox, float oy, float oz, float dx, float dy, float dz) {
  return std::make_unique<Line>(Vector(ox, oy, oz), Vector(dx, dy, dz)).release();
}

void C_UpdateLineObject(Line* line, float ox, float oy, float oz, float dx, float dy, float dz) {
  if (line) *line = Line(Vector(ox, oy, oz), Vector(dx, dy, dz));
}

void C_DeleteLineObject(Line* line) { std::unique_ptr<Line> owned(line); }

Matrix* C_CreateMatrixObject(Vector* i, Vector* j, Vector* k) {
  return std::make_unique<Matrix>(valueOf(i), valueOf(j), valueOf(k)).release();
}

void C_UpdateMatrixObject(Matrix* mat, Vector* i, Vector* j, Vector* k) {
  if (mat) *mat = Matrix(valueOf(i), valueOf(j), valueOf(k));
}

void C_DeleteMatrixObject(Matrix* mat) { std::unique_ptr<Matrix> owned(mat); }

Transform* C_CreateTFormObject(Matrix* mat, Vector* position) {
  // A null matrix falls back to a default Matrix, as a null position falls back through valueOf.
  return std::make_unique<Transform>(mat ? *mat : Matrix(), valueOf(position)).release();
}

void C_UpdateTFormObject(Transform* tform, Matrix* mat, Vector* position) {
  if (tform) *tform = Transform(mat ? *mat : Matrix(), valueOf(position));
}

void C_DeleteTFormObject(Transform* tform) { std::unique_ptr<Transform> owned(tform); }

Collision* C_CreateCollisionObject(void) { return std::make_unique<Collision>().release(); }

void C_DeleteCollisionObject(Collision* coll) { std::unique_ptr<Collision> owned(coll); }

void C_ResetCollisionObject(Collision* coll) {
  // Assigns a freshly built Collision over the existing one, so the object is reset in place and
  // keeps its address.
  if (coll) *coll = Collision();
}

// Each accessor reads the globals above, which keep their values until a later test writes them
// again.
float C_CollisionPosX(void) { return col_pos.x; }
float C_CollisionPosY(void) { return col_pos.y; }
float C_CollisionPosZ(void) { return col_pos.z; }
float C_CollisionX(void) { return col_coords.x; }
float C_CollisionY(void) { return col_coords.y; }
float C_CollisionZ(void) { return col_coords.z; }
float C_CollisionNX(void) { return col_normal.x; }
float C_CollisionNY(void) { return col_normal.y; }
float C_CollisionNZ(void) { return col_normal.z; }
float C_CollisionTime(void) { return col_time; }
int C_CollisionSurface(void) { return col_surface; }
int C_CollisionTriangle(void) { return col_index; }

}  // extern "C"
