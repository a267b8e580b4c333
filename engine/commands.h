#pragma once
// The engine's command functions: every operation once more as a free function with the object
// it works on first. The game reaches the engine only through these. Each command forwards to the
// method or type function of the same name and answers what it answers; commands of operations
// that answer nothing useful answer 0.
//
// Space and units: positions in the engine's public left-handed space (x right, y up, z
// forward), angles in degrees, colours 0-255 (alpha 0-1). `global` flags: 0 parent space, 1 world.
// A null entity, mesh, surface, texture or brush is accepted and does nothing (answers 0 or
// null). Every command that works on an entity takes the one handle type `EntityPtr`; mesh,
// sprite, camera and light commands given another kind of entity do nothing (answer 0 or null).
// Main thread only; commands that draw or upload need the display opened by Graphics3D.

#include <memory>
#include <string>
#include <string_view>

class TBrush;
class TCamera;
class TEntity;
class TLight;
class TMesh;
class TPivot;
class TSprite;
class TSurface;
class TTexture;

using EntityPtr = std::shared_ptr<TEntity>;

// ---- Engine and frame ----
int Graphics3D(int width, int height, int depth = 0, int mode = 0,
               int rate = 60);                         // opens the display
int AntiAlias(int samples);                            // accumulation passes per frame (0 off)
int Wireframe(int enable);                             // front faces drawn as lines
int AmbientLight(float red, float green, float blue);  // 0-255
int Collisions(int src_type, int dest_type, int method, int response);  // a collision rule
int ClearCollisions();                                                // empties the collision rules
int ClearWorld(int entities = 1, int brushes = 1, int textures = 1);  // frees entities / textures
int ResetEngineState();  // the engine's program-wide state as at launch (engine/engine_state.h)
int UpdateWorld(float anim_speed = 1);  // swept collisions, then animation steps
int RenderWorld();                      // draws every camera's view

// ---- 2D hand-over ----
int BeginTarv2D();                              // gives OpenGL to the 2D layer
int EndTarv2D();                                // takes it back for the engine
int Text(int x, int y, std::string_view text);  // built-in font at window pixels

// ---- What the game reads of the engine ----
int VexelInit();                                 // once at program start, before Graphics3D
int CountEntities();                             // entities in the engine's entity list
float CameraRangeNear(const EntityPtr& camera);  // 0 for null or no camera
float CameraRangeFar(const EntityPtr& camera);   // 0 for null or no camera

// ---- Creating and freeing entities ----
std::shared_ptr<TCamera> CreateCamera(const EntityPtr& parent = nullptr);
std::shared_ptr<TLight> CreateLight(
    int light_type = 1, const EntityPtr& parent = nullptr);  // 1 directional, 2 point, 3 spot
std::shared_ptr<TPivot> CreatePivot(const EntityPtr& parent = nullptr);
std::shared_ptr<TMesh> CreateMesh(const EntityPtr& parent = nullptr);  // empty mesh
std::shared_ptr<TMesh> CreateCube(const EntityPtr& parent = nullptr);  // -1..1 on every axis
std::shared_ptr<TMesh> CreateSphere(int segments = 8,
                                    const EntityPtr& parent = nullptr);  // null outside 2..100
std::shared_ptr<TMesh> CreateCylinder(int segments = 8, int solid = 1,
                                      const EntityPtr& parent = nullptr);  // null outside 3..100
std::shared_ptr<TMesh> CreateCone(int segments = 8, int solid = 1,
                                  const EntityPtr& parent = nullptr);  // null outside 3..100
std::shared_ptr<TMesh> LoadMesh(const std::string& file,
                                const EntityPtr& parent = nullptr);  // one collapsed mesh
std::shared_ptr<TEntity> LoadAnimMesh(const std::string& file,
                                      const EntityPtr& parent = nullptr);  // model hierarchy
std::shared_ptr<TSprite> CreateSprite(const EntityPtr& parent = nullptr);  // camera-facing square
std::shared_ptr<TSprite> LoadSprite(const std::string& file, int flags = 1,
                                    const EntityPtr& parent = nullptr);
EntityPtr CopyEntity(const EntityPtr& entity,
                     const EntityPtr& parent = nullptr);  // by the entity's type
int FreeEntity(const EntityPtr& entity);  // leaves every engine list, with its children

// ---- Moving entities ----
int PositionEntity(const EntityPtr& entity, float x, float y, float z, int global = 0);
int MoveEntity(const EntityPtr& entity, float x, float y, float z);  // along its own axes
int TranslateEntity(const EntityPtr& entity, float x, float y, float z, int global = 0);
int ScaleEntity(const EntityPtr& entity, float x, float y, float z, int global = 0);
int RotateEntity(const EntityPtr& entity, float pitch, float yaw, float roll, int global = 0);
int TurnEntity(const EntityPtr& entity, float pitch, float yaw, float roll, int global = 0);
int PointEntity(const EntityPtr& entity, const EntityPtr& target, float roll = 0);
int AlignToVector(const EntityPtr& entity, float x, float y,
                  float z);  // forward axis along (x, y, z)

// ---- Reading entities ----
float EntityX(const EntityPtr& entity, int global = 0);
float EntityY(const EntityPtr& entity, int global = 0);
float EntityZ(const EntityPtr& entity, int global = 0);
float EntityPitch(const EntityPtr& entity, int global = 0);
float EntityYaw(const EntityPtr& entity, int global = 0);
float EntityRoll(const EntityPtr& entity, int global = 0);
float EntityScaleX(const EntityPtr& entity, int global = 0);
float EntityScaleY(const EntityPtr& entity, int global = 0);
float EntityScaleZ(const EntityPtr& entity, int global = 0);
float GetMatElement(const EntityPtr& entity, int row, int column);  // of the global matrix
float EntityDistance(const EntityPtr& a, const EntityPtr& b);       // between global positions
float DeltaYaw(const EntityPtr& a, const EntityPtr& b);             // yaw that would point a at b
float DeltaPitch(const EntityPtr& a, const EntityPtr& b);           // pitch that would point a at b
std::string EntityClass(const EntityPtr& entity);  // "Mesh", "Sprite", "Camera", ...
std::string EntityName(const EntityPtr& entity);
int GetEntityType(const EntityPtr& entity);  // collision type

// ---- Entity tree ----
int EntityParent(const EntityPtr& entity, const EntityPtr& parent, int global = 1);
EntityPtr GetParent(const EntityPtr& entity);
int CountChildren(const EntityPtr& entity);
EntityPtr GetChild(const EntityPtr& entity, int number);                // from 1; null outside
EntityPtr FindChild(const EntityPtr& entity, const std::string& name);  // depth-first
int NameEntity(const EntityPtr& entity, const std::string& name);

// ---- Entity appearance ----
int EntityColor(const EntityPtr& entity, float red, float green, float blue);  // 0-255
int EntityAlpha(const EntityPtr& entity, float alpha);                         // 0-1
int EntityShininess(const EntityPtr& entity, float shine);                     // 0-1
// Layer `index` (0-7) of a mesh's (or sprite's) brush; a null texture clears the layer. Other
// entities: nothing.
int EntityTexture(const EntityPtr& entity, const std::shared_ptr<TTexture>& texture, int frame = 0,
                  int index = 0);
int EntityBlend(const EntityPtr& entity, int blend);  // 1 alpha, 2 multiply, 3 add
int EntityFX(const EntityPtr& entity, int fx);        // 1 full bright, 2 vertex colours, ...
int EntityAutoFade(const EntityPtr& entity, float near_dist, float far_dist);
int PaintEntity(const EntityPtr& entity, const std::shared_ptr<TBrush>& brush);  // meshes only
int EntityOrder(const EntityPtr& entity, int order);  // 0 normal, >0 behind, <0 in front
int ShowEntity(const EntityPtr& entity);
int HideEntity(const EntityPtr& entity);
int MeshCullRadius(const EntityPtr& entity, float radius);  // fixed culling radius

// ---- Animation ----
int Animate(const EntityPtr& entity, int mode = 1, float speed = 1, int seq = 0, int trans = 0);
int SetAnimTime(const EntityPtr& entity, float time, int seq = 0);
int AnimSeq(const EntityPtr& entity);
int AnimLength(const EntityPtr& entity);
float AnimTime(const EntityPtr& entity);
int Animating(const EntityPtr& entity);
int ExtractAnimSeq(const EntityPtr& entity, int first, int last, int seq = 0);

// ---- Picking (results of the last pick in the Picked... commands) ----
int EntityPickMode(const EntityPtr& entity, int mode,
                   int obscurer = 1);  // 0 none, 1 sphere, 2 polygon, 3 box
EntityPtr EntityPick(const EntityPtr& entity, float range);
EntityPtr LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0);
int EntityVisible(const EntityPtr& source, const EntityPtr& target);
EntityPtr CameraPick(const EntityPtr& camera, float x, float y);  // window pixels
float PickedX();
float PickedY();
float PickedZ();
float PickedNX();
float PickedNY();
float PickedNZ();
float PickedTime();
EntityPtr PickedEntity();
std::shared_ptr<TSurface> PickedSurface();
int PickedTriangle();

// ---- Collision (results of the last UpdateWorld, index from 1) ----
int EntityRadius(const EntityPtr& entity, float radius_x, float radius_y = 0);
int EntityBox(const EntityPtr& entity, float x, float y, float z, float w, float h, float d);
int EntityType(const EntityPtr& entity, int type, int recursive = 0);
int ResetEntity(const EntityPtr& entity);
EntityPtr EntityCollided(const EntityPtr& entity, int type);
int CountCollisions(const EntityPtr& entity);
float CollisionX(const EntityPtr& entity, int index);
float CollisionY(const EntityPtr& entity, int index);
float CollisionZ(const EntityPtr& entity, int index);
float CollisionNX(const EntityPtr& entity, int index);
float CollisionNY(const EntityPtr& entity, int index);
float CollisionNZ(const EntityPtr& entity, int index);
float CollisionTime(const EntityPtr& entity, int index);
EntityPtr CollisionEntity(const EntityPtr& entity, int index);
std::shared_ptr<TSurface> CollisionSurface(const EntityPtr& entity, int index);
int CollisionTriangle(const EntityPtr& entity, int index);

// ---- Transforming between spaces (results in TFormedX/Y/Z; null means world space) ----
int TFormPoint(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest);
int TFormVector(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest);
int TFormNormal(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest);
float TFormedX();
float TFormedY();
float TFormedZ();
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);

// ---- Cameras ----
int CameraViewport(const EntityPtr& camera, int x, int y, int width,
                   int height);  // from the top-left
int CameraClsColor(const EntityPtr& camera, float red, float green,
                   float blue);  // 0-255
int CameraClsMode(const EntityPtr& camera, int color, int zbuffer);
int CameraRange(const EntityPtr& camera, float near_dist, float far_dist);
int CameraZoom(const EntityPtr& camera, float zoom);
int CameraProjMode(const EntityPtr& camera,
                   int mode);  // 1 perspective, 2 orthographic
int CameraFogMode(const EntityPtr& camera, int mode);
int CameraFogColor(const EntityPtr& camera, float red, float green, float blue);
int CameraFogRange(const EntityPtr& camera, float near_dist, float far_dist);
int CameraProject(const EntityPtr& camera, float x, float y,
                  float z);  // results below
float ProjectedX();          // window pixels of the last CameraProject
float ProjectedY();
float ProjectedZ();
// 1 when the entity lies in the camera's view (the camera's answer truncated toward zero).
int EntityInView(const EntityPtr& entity, const EntityPtr& camera);

// ---- Lights ----
int LightRange(const EntityPtr& light, float range);
int LightColor(const EntityPtr& light, float red, float green, float blue);  // 0-255
int LightConeAngles(const EntityPtr& light, float inner, float outer);       // degrees

// ---- Sprites (none of these changes the square) ----
int RotateSprite(const EntityPtr& sprite, float angle);  // roll, degrees
int ScaleSprite(const EntityPtr& sprite, float x, float y);
int HandleSprite(const EntityPtr& sprite, float x, float y);  // -1..1 of the square
int SpriteViewMode(const EntityPtr& sprite, int mode);        // 2 free, else camera-facing

// ---- Meshes ----
std::shared_ptr<TMesh> CopyMesh(const EntityPtr& mesh, const EntityPtr& parent = nullptr);
void AddMesh(const EntityPtr& mesh, const EntityPtr& target);  // appends mesh's surfaces to target
int FlipMesh(const EntityPtr& mesh);
int PaintMesh(const EntityPtr& mesh, const std::shared_ptr<TBrush>& brush);
int FitMesh(const EntityPtr& mesh, float x, float y, float z, float width, float height,
            float depth, int uniform = 0);
int ScaleMesh(const EntityPtr& mesh, float x, float y, float z);  // the vertices, in mesh space
int RotateMesh(const EntityPtr& mesh, float pitch, float yaw, float roll);
int PositionMesh(const EntityPtr& mesh, float x, float y, float z);
int UpdateNormals(const EntityPtr& mesh);  // smooth vertex normals
std::shared_ptr<TSurface> CreateSurface(const EntityPtr& mesh,
                                        const std::shared_ptr<TBrush>& brush = nullptr);
float MeshWidth(const EntityPtr& mesh);
float MeshHeight(const EntityPtr& mesh);
float MeshDepth(const EntityPtr& mesh);
int CountSurfaces(const EntityPtr& mesh);
std::shared_ptr<TSurface> GetSurface(const EntityPtr& mesh, int number);  // from 1; null outside
std::shared_ptr<TSurface> FindSurface(const EntityPtr& mesh, const std::shared_ptr<TBrush>& brush);

// ---- Surfaces (vertex and triangle numbers from 0, not checked) ----
int ClearSurface(const std::shared_ptr<TSurface>& surface, int clear_verts = 1, int clear_tris = 1);
int PaintSurface(const std::shared_ptr<TSurface>& surface, const std::shared_ptr<TBrush>& brush);
int AddVertex(const std::shared_ptr<TSurface>& surface, float x, float y, float z, float u = 0,
              float v = 0, float w = 0);
// Room for `vertices` and `triangles` in all before a build of known size: the arrays then grow
// once instead of doubling (and copying) on the way. An empty surface given a spare (a surface
// about to be freed, such as the one a rebuild replaces) first takes over the spare's storage,
// leaving the spare empty.
void ReserveSurface(const std::shared_ptr<TSurface>& surface, int vertices, int triangles,
                    const std::shared_ptr<TSurface>& spare = nullptr);
int AddTriangle(const std::shared_ptr<TSurface>& surface, int v0, int v1,
                int v2);  // answers the count
int CountVertices(const std::shared_ptr<TSurface>& surface);
int CountTriangles(const std::shared_ptr<TSurface>& surface);
int VertexCoords(const std::shared_ptr<TSurface>& surface, int vid, float x, float y, float z);
int VertexColor(const std::shared_ptr<TSurface>& surface, int vid, float red, float green,
                float blue, float alpha = 1);
int VertexNormal(const std::shared_ptr<TSurface>& surface, int vid, float nx, float ny, float nz);
int VertexTexCoords(const std::shared_ptr<TSurface>& surface, int vid, float u, float v,
                    float w = 0, int coord_set = 0);
float VertexX(const std::shared_ptr<TSurface>& surface, int vid);
float VertexY(const std::shared_ptr<TSurface>& surface, int vid);
float VertexZ(const std::shared_ptr<TSurface>& surface, int vid);
float VertexRed(const std::shared_ptr<TSurface>& surface, int vid);  // 0-255
float VertexGreen(const std::shared_ptr<TSurface>& surface, int vid);
float VertexBlue(const std::shared_ptr<TSurface>& surface, int vid);
float VertexAlpha(const std::shared_ptr<TSurface>& surface, int vid);  // 0-1
float VertexNX(const std::shared_ptr<TSurface>& surface, int vid);
float VertexNY(const std::shared_ptr<TSurface>& surface, int vid);
float VertexNZ(const std::shared_ptr<TSurface>& surface, int vid);
float VertexU(const std::shared_ptr<TSurface>& surface, int vid, int coord_set = 0);
float VertexV(const std::shared_ptr<TSurface>& surface, int vid, int coord_set = 0);
float VertexW(const std::shared_ptr<TSurface>& surface, int vid, int coord_set = 0);  // always 0
int TriangleVertex(const std::shared_ptr<TSurface>& surface, int tid, int corner);    // corner 0-2

// ---- Textures ----
std::shared_ptr<TTexture> CreateTexture(int width, int height, int flags = 9, int frames = 1);
std::shared_ptr<TTexture> LoadTexture(const std::string& file,
                                      int flags = 1);  // null when unreadable
std::shared_ptr<TTexture> LoadAnimTexture(const std::string& file, int flags, int frame_width,
                                          int frame_height, int first_frame, int frame_count);
std::shared_ptr<TTexture> GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index = 0);
int ClearTextureFilters();
int TextureFilter(const std::string& text, int flags);  // loads whose name contains text get flags
int FreeTexture(const std::shared_ptr<TTexture>& texture);  // leaves the cache, deletes its texels
int TextureBlend(const std::shared_ptr<TTexture>& texture, int blend);
int TextureCoords(const std::shared_ptr<TTexture>& texture, int coords);  // set 0 or 1
int ScaleTexture(const std::shared_ptr<TTexture>& texture, float u, float v);
int PositionTexture(const std::shared_ptr<TTexture>& texture, float u, float v);
int RotateTexture(const std::shared_ptr<TTexture>& texture, float angle);
int TextureWidth(const std::shared_ptr<TTexture>& texture);  // texels (power of two)
int TextureHeight(const std::shared_ptr<TTexture>& texture);
std::string TextureName(const std::shared_ptr<TTexture>& texture);  // absolute, forward slashes
int SetCubeFace(const std::shared_ptr<TTexture>& texture, int face);
int SetCubeMode(const std::shared_ptr<TTexture>& texture, int mode);
int BackBufferToTex(const std::shared_ptr<TTexture>& texture, int level = 0,
                    int frame = 0);  // top-left of the screen

// ---- Brushes ----
std::shared_ptr<TBrush> CreateBrush(float red = 255, float green = 255, float blue = 255);
std::shared_ptr<TBrush> LoadBrush(const std::string& file, int flags = 1, float u_scale = 1,
                                  float v_scale = 1);
std::shared_ptr<TBrush> GetEntityBrush(const EntityPtr& entity);                    // a copy
std::shared_ptr<TBrush> GetSurfaceBrush(const std::shared_ptr<TSurface>& surface);  // a copy
int FreeBrush(const std::shared_ptr<TBrush>& brush);
int BrushColor(const std::shared_ptr<TBrush>& brush, float red, float green, float blue);
int BrushAlpha(const std::shared_ptr<TBrush>& brush, float alpha);
int BrushShininess(const std::shared_ptr<TBrush>& brush, float shine);
int BrushTexture(const std::shared_ptr<TBrush>& brush, const std::shared_ptr<TTexture>& texture,
                 int frame = 0, int index = 0);
int BrushBlend(const std::shared_ptr<TBrush>& brush, int blend);
int BrushFX(const std::shared_ptr<TBrush>& brush, int fx);

// ---- Debug inspector (after RenderWorld, between BeginTarv2D and EndTarv2D; keypad keys) ----
int DebugWorld();  // the entity counts by kind
// Inspects an entity and its descendants (camera for the markers and the visibility screen, may
// be null); answers the chosen entity.
EntityPtr DebugEntity(const EntityPtr& entity, const EntityPtr& camera = nullptr);

// ---- Accepted and ignored: change nothing and answer 0, whatever they are given ----
template <class... Args>
int LightMesh(Args&&...) {
  return 0;
}
template <class... Args>
int MeshesIntersect(Args&&...) {
  return 0;
}
template <class... Args>
int CreatePlane(Args&&...) {
  return 0;
}
template <class... Args>
int LoadAnimSeq(Args&&...) {
  return 0;
}
template <class... Args>
int SetAnimKey(Args&&...) {
  return 0;
}
template <class... Args>
int AddAnimSeq(Args&&...) {
  return 0;
}
