/*
 * Maps a scenery kind name to a new object of its type by exact comparison. Any other name,
 * including a different spelling or case, gives nullptr.
 */
#include "world/scenery/scenery_kinds.h"

#include "world/scenery/large_scenery.h"
#include "world/scenery/medium_scenery.h"
#include "world/scenery/small_destructible_foliage.h"
#include "world/scenery/small_destructible_scenery.h"
#include "world/scenery/small_tall_destructible_scenery.h"
#include "world/scenery/small_wide_destructible_scenery.h"
#include "world/scenery/wall_torch.h"

std::shared_ptr<Sprite> makeSceneryKind(std::string_view kind) {
  if (kind == "Large Scenery") return Sprite::New<LargeScenery>();
  if (kind == "Medium Scenery") return Sprite::New<MediumScenery>();
  if (kind == "Wall Torch") return Sprite::New<WallTorch>();
  // The names are all distinct, so the order of the tests does not change which type is made.
  if (kind == "Wide Dest. Scenery") return Sprite::New<SmallWideDestructibleScenery>();
  if (kind == "Tall Dest. Scenery") return Sprite::New<SmallTallDestructibleScenery>();
  if (kind == "Small Dest. Scenery") return Sprite::New<SmallDestructibleScenery>();
  if (kind == "Small Dest. Foliage") return Sprite::New<SmallDestructibleFoliage>();
  return nullptr;
}
