#pragma once
// The entity types whose handles the game holds (cameras, meshes, sprites), complete so that a
// handle converts to the EntityPtr that the commands take. The game works on them only through
// engine/commands.h; it reads none of their members.

#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/scene/entity.h"
#include "engine/resources/mesh.h"
#include "engine/scene/sprite.h"
