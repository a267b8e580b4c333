// The engine's program-wide state put back as at launch. Main thread.
#pragma once

// Puts the engine's program-wide state back as at launch:
// - every entity (cameras, lights, pivots, bones, meshes, sprites, the inspector's meshes) and
//   every texture of the texture list is freed, so the entity, camera, light, pick and
//   collision-type lists are empty and every OpenGL light is released; the collision rules are
//   gone;
// - the results of the last pick (nothing picked), projection and transform, the inspector's
//   choices, the ambient light, anti-aliasing and wireframe are back at their launch values;
// - an open display survives with its OpenGL context: its size, mode and hardware report stay as
//   Graphics3D read them, and the texture filters are the one an opened display starts with
//   (TGlobal::DefaultTextureFilters). With no display open (none yet, or the platform has closed
//   it) there are no filters, and the display's size, mode and report are back at launch too.
// The animation hooks (TEntity::animate_mesh, animate_mesh2) stay as set. Handles a caller still
// holds outlive the reset as freed entities and textures: harmless to use, drawn nowhere.
void resetEngineState();
