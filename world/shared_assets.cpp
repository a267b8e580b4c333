#include "world/shared_assets.h"

#include "platform/image.h"

std::shared_ptr<platform::TImage> auraImage;
std::shared_ptr<platform::TImage> auraInnerImage;

void loadSharedSounds() {
  // The platform's sounds come with the audio layer; until then the game is silent.
}

void loadAuraImages() {
  auraImage = platform::LoadImage("gfx/sprites/Aura.png", platform::MASKEDIMAGE);
  auraInnerImage = platform::LoadImage("gfx/sprites/AuraInner.png", platform::MASKEDIMAGE);
  platform::MidHandleImage(auraImage);
  platform::MidHandleImage(auraInnerImage);
}
