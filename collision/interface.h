// The collision library's flat interface: mesh trees, ray and swept-sphere tests against
// spheres, boxes and meshes, the stop-or-slide response of a swept move, and smooth normals.
//
// Space: every position, direction and normal is in the engine's public left-handed space
// (x right, y up, z forward). The engine converts its render-space matrices (z negated) and
// vertex arrays before calling. Triangle winding decides which side can be hit: a triangle
// (a, b, c) faces along (b - a) x (c - a), and only a sphere moving against that normal hits it.
//
// Threads: main thread only. The results of the last test (the C_Collision... accessors) are
// process-wide state, as are the pools of temporaries and the scratch used while building a
// tree; nothing is locked.
//
// Ownership: every object made by a C_Create.../C_New... function belongs to the caller until
// the matching C_Delete... function frees it; nothing is shared or reference-counted, and no
// function keeps a pointer to an argument (values are copied in). Delete functions accept null.
//
// Times: a hit's time is the fraction of the line at which the sphere first touches the target.
// A sphere that starts touching a target (at most 0.001 inside it along the normal) and heads
// into it is still hit, at a time below 0 (far below for a shallow move); the response then
// slides or stops it from where it is. A sphere that does not touch the target at its start is
// never hit before it.
//
// Numbers cross as 32-bit floats and ints; triangle index arrays are unsigned 16-bit, three
// indices per triangle. No function reports an error: degenerate input (a zero-area or
// non-finite triangle, an index outside the vertex array, a zero-length move) finds nothing.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
namespace collision {
struct Vector;
struct Line;
struct Matrix;
struct Transform;
struct Collision;
struct CollisionInfo;
struct MeshInfo;
class MeshCollider;
}  // namespace collision
typedef collision::Vector C_Vector;
typedef collision::Line C_Line;
typedef collision::Matrix C_Matrix;
typedef collision::Transform C_TForm;
typedef collision::Collision C_Collision;
typedef collision::CollisionInfo C_CollisionInfo;
typedef collision::MeshInfo C_MeshInfo;
typedef collision::MeshCollider C_MeshCollider;
extern "C" {
#else
typedef struct C_Vector C_Vector;
typedef struct C_Line C_Line;
typedef struct C_Matrix C_Matrix;
typedef struct C_TForm C_TForm;
typedef struct C_Collision C_Collision;
typedef struct C_CollisionInfo C_CollisionInfo;
typedef struct C_MeshInfo C_MeshInfo;
typedef struct C_MeshCollider C_MeshCollider;
#endif

// Test methods (method argument of C_Pick and C_CollisionDetect); any other value finds nothing.
enum { C_METHOD_SPHERE = 1, C_METHOD_POLYGON = 2, C_METHOD_BOX = 3 };
// Response kinds (response argument of C_CollisionResponse).
enum { C_RESPONSE_STOP = 1, C_RESPONSE_SLIDE = 2, C_RESPONSE_SLIDE_XZ = 3 };

// ---- Mesh trees -----------------------------------------------------------------------------
C_MeshInfo* C_NewMeshInfo(void);  // empty triangle and vertex lists
// Appends no_tris triangles (indices as passed, unsigned, not offset: a caller adding several
// surfaces offsets them itself), numbered 0 .. no_tris - 1 within this call and tagged with
// `surface`, then no_verts vertices (x, y, z each). Null arrays or negative counts add nothing.
void C_AddSurface(C_MeshInfo* info, int no_tris, int no_verts, const uint16_t* tris,
                  const float* verts, int surface);
// As C_AddSurface with unsigned 32-bit indices, for meshes whose surfaces hold more than 65536
// vertices between them; an index above 2^31 - 1 lies outside every vertex list.
void C_AddSurface32(C_MeshInfo* info, int no_tris, int no_verts, const uint32_t* tris,
                    const float* verts, int surface);
// Builds a box tree from copies of the info's lists (the info may be deleted at once).
// Triangles with an index outside the vertex list or a non-finite corner are left out.
// Cost: O(n log^2 n) for n triangles.
C_MeshCollider* C_CreateColTree(C_MeshInfo* info);
void C_DeleteMeshInfo(C_MeshInfo* info);     // null is ignored
void C_DeleteColTree(C_MeshCollider* tree);  // null is ignored

// ---- Plain objects (values copied in) -------------------------------------------------------
C_Vector* C_CreateVecObject(float x, float y, float z);
void C_UpdateVecObject(C_Vector* vec, float x, float y, float z);
float C_VecX(C_Vector* vec);
float C_VecY(C_Vector* vec);
float C_VecZ(C_Vector* vec);
void C_DeleteVecObject(C_Vector* vec);
// A line: origin o, direction d; the point at t is o + d t (t = 0 start, t = 1 end).
C_Line* C_CreateLineObject(float ox, float oy, float oz, float dx, float dy, float dz);
void C_UpdateLineObject(C_Line* line, float ox, float oy, float oz, float dx, float dy, float dz);
void C_DeleteLineObject(C_Line* line);
// Matrix with axes (columns) i, j, k: p maps to i p.x + j p.y + k p.z.
C_Matrix* C_CreateMatrixObject(C_Vector* i, C_Vector* j, C_Vector* k);
void C_UpdateMatrixObject(C_Matrix* mat, C_Vector* i, C_Vector* j, C_Vector* k);
void C_DeleteMatrixObject(C_Matrix* mat);
// Transform: p maps to mat p + position.
C_TForm* C_CreateTFormObject(C_Matrix* mat, C_Vector* position);
void C_UpdateTFormObject(C_TForm* tform, C_Matrix* mat, C_Vector* position);
void C_DeleteTFormObject(C_TForm* tform);
// Nearest hit so far: time 1, normal (0, 0, 0), surface 0, triangle 0 when made.
C_Collision* C_CreateCollisionObject(void);
void C_DeleteCollisionObject(C_Collision* coll);
// Sets coll back to the state C_CreateCollisionObject makes, without allocating (null ignored).
void C_ResetCollisionObject(C_Collision* coll);
// One swept move of an ellipsoid with radii (x, y, x) from start to destination (radii.z is not
// used; a radius that is not a positive number makes it a sphere of radius x); target radius 1
// and target box (1, 1, 1)-(1, 1, 1) until updated.
C_CollisionInfo* C_CreateCollisionInfoObject(C_Vector* destination, C_Vector* start,
                                             C_Vector* radii);
// Sets the target radius (method 1) and the target box (method 3, in the target's frame).
void C_UpdateCollisionInfoObject(C_CollisionInfo* info, float radius, float x0, float y0, float z0,
                                 float x1, float y1, float z1);
void C_DeleteCollisionInfoObject(C_CollisionInfo* info);

// ---- Tests and results ----------------------------------------------------------------------
// Sweeps a sphere of `radius` (0: a ray) along line from t = 0 to 1 against one target (tree
// may be null; info supplies only the target radius and box). 1 when a hit no later than coll's
// time was found: coll holds it, and the results get its time, normal, surface, triangle and
// contact point (line point at the time minus normal x radius). 0 leaves the results untouched.
int C_Pick(C_CollisionInfo* info, C_Line* line, float radius, C_Collision* coll, C_TForm* tform,
           C_MeshCollider* tree, int method);
// Sweeps the info's sphere along its current move against one target; 1 on a hit no later than
// coll's time (results get time, normal, surface, triangle; not the contact point), else 0.
int C_CollisionDetect(C_CollisionInfo* info, C_Collision* coll, C_TForm* tform,
                      C_MeshCollider* tree, int method);
// Applies the nearest hit of a pass: writes the contact point, moves the info's start to just
// before the hit and works out the rest of the move. 1 when another pass is needed, else 0.
int C_CollisionResponse(C_CollisionInfo* info, C_Collision* coll, int response);
// Once per move: 0 when the move had no hit (the caller keeps its position); else 1 with the
// final position readable through C_CollisionPosX/Y/Z (the start after ten hits).
int C_CollisionFinal(C_CollisionInfo* info);
float C_CollisionPosX(void);  // final position of the last move
float C_CollisionPosY(void);
float C_CollisionPosZ(void);
float C_CollisionX(void);  // contact point of the last pick or response
float C_CollisionY(void);
float C_CollisionZ(void);
float C_CollisionNX(void);  // unit normal of the last hit, facing the mover
float C_CollisionNY(void);
float C_CollisionNZ(void);
float C_CollisionTime(void);    // time of the last hit along its line (0 start, 1 end)
int C_CollisionSurface(void);   // surface number (as given to C_AddSurface) of the last mesh hit
int C_CollisionTriangle(void);  // triangle index within that surface

// ---- Normals and a utility test -------------------------------------------------------------
// Writes a unit normal for every vertex into norms (3 floats per vertex), the sum of the face
// normals of every triangle corner at the same position (within 0.000001 per axis). Triangles
// with an index outside 0 .. no_verts - 1 or without a finite face normal are skipped; a vertex
// whose sum is zero gets (0, 0, 0). Cost: O((tris + verts) log verts); allocates a map.
void C_UpdateNormals(int no_tris, int no_verts, const uint16_t* tris, const float* coords,
                     float* norms);
// 1 when the segment p-q passes through triangle (a, b, c) from its front side, with barycentric
// weights u, v, w (point u a + v b + w c) and segment parameter t; else 0.
int C_IntersectSegmentTriangle(float px, float py, float pz, float qx, float qy, float qz, float ax,
                               float ay, float az, float bx, float by, float bz, float cx, float cy,
                               float cz, float* u, float* v, float* w, float* t);

#ifdef __cplusplus
}
#endif
