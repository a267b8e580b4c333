// TGlobal: engine start-up, the display, the engine-wide switches and the frame.
//
// VexelInit once at program start, Graphics3D once after it; then each frame RenderWorld draws
// every shown camera (2D drawing goes between TFlint2D::BeginTarv2D and EndTarv2D). Everything
// here is static. Main thread only, with the display's OpenGL context.
//
// The render list of a camera pass holds raw pointers to meshes owned by entity_list; it lives
// in a buffer reused from pass to pass, so a frame allocates nothing per entity.
#pragma once

#include <vector>

class TEntity;
class TCamera;

class TGlobal {
 public:
  static inline int width = 0, height = 0;  // display size given to Graphics3D
  static inline int mode = 0, depth = 0, rate = 0;
  static inline float ambient_red = 0.5f, ambient_green = 0.5f, ambient_blue = 0.5f;  // 0-1
  static inline bool display_open = false;  // Graphics3D opened the display
  static inline int vbo_enabled = 0;        // meshes may use vertex buffer objects
  static inline int aa = 0;                 // accumulation-buffer anti-aliasing on
  static inline int ACSIZE = 0;             // jittered passes per frame while aa
  static inline int jitter = 0;             // pass being drawn (0 outside RenderWorldAA)
  static inline float j[16][2] = {};        // sub-pixel offsets of the passes

  // Puts the fields above back as at launch, for resetEngineState (engine/engine_state.h): the
  // ambient light and anti-aliasing, and wireframe off. The display's description (size, depth,
  // mode, rate, display_open, vbo_enabled) stays while the platform's display is open; once it
  // is closed (or was never opened) it goes back to its launch values, THardwareInfo's with it.
  static void ResetState();

  static void VexelInit();  // once; a second call returns at once
  // Opens the display (a depth of 0 becomes 16 for modes 0 and 1; other modes pass depth 0) with
  // back, depth and accumulation buffers, then GraphicsInit. Answers 0. When the display cannot
  // be opened (the platform prints why) nothing else is set up and RenderWorld draws nothing.
  static int Graphics3D(int width, int height, int depth = 0, int mode = 0, int rate = 60);
  static void GraphicsInit();  // the renderer's fixed OpenGL state; pushes the 2D layer's state
  // The texture filter an opened display starts with: every texture coloured and mipmapped.
  static void DefaultTextureFilters();
  static void EnableStates();  // lighting, depth test, fog, culling, scissor, normalise, arrays
  // Saves the 2D layer's state: all server and client attributes, then one level of the
  // modelview, projection, texture and (with GL_ARB_imaging) colour matrix stacks, in that order.
  // TFlint2D::BeginTarv2D pops exactly these.
  static void PushStacks();
  // The renderer's fixed state: separate specular colour, local viewer, clear depth 1, depth
  // function LEQUAL, nicest perspective correction, alpha function GEQUAL 0.5.
  static void FixedState();
  // 0 off; 1 and 2 use the 2-pass table, 3, 4, 5, 6, 8, 9, 12, 16 their own; others switch off.
  static void AntiAlias(int samples);
  static void Wireframe(int enable);
  static void AmbientLight(float red, float green, float blue);  // 0-255
  // Adds a rule, or changes the method and response of the rule for the same pair of types.
  static void Collisions(int src_type, int dest_type, int method, int response);
  static void ClearCollisions();  // empties the rule list
  // entities != 0: frees every entity (and the collision rules and pick state); textures != 0:
  // frees every texture. brushes has no effect.
  static void ClearWorld(int entities = 1, int brushes = 1, int textures = 1);
  // Swept collisions (engine/collide/collisions.h), then one animation step of every animated
  // entity.
  static void UpdateWorld(float anim_speed = 1);
  static int RenderWorld();
  static int RenderWorldAA();
  // Draws one camera: set-up, lights, culled and sorted meshes. A camera with an empty viewport
  // is skipped.
  static int RenderCamera(TCamera& camera);
  static int AutoFade(const TCamera& camera, TEntity& mesh);
  // Inserts by order and alpha_order: positive orders first (highest first), opaque order 0,
  // transparent order 0 farthest first, negative orders last (-1 before -2).
  static int RenderListAdd(TEntity* mesh, std::vector<TEntity*>& list);
  static int UpdateSprites(const TCamera& camera, const std::vector<TEntity*>& list);

 private:
  static inline bool initialised_ = false;
};
