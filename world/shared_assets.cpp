#include "world/shared_assets.h"

#include "platform/image.h"
#include "platform/sound.h"

std::shared_ptr<platform::TSound> sndHeavyAttack;
std::shared_ptr<platform::TSound> sndHeavyImpact;
std::shared_ptr<platform::TSound> sndHeavyImpactPlayer;
std::shared_ptr<platform::TSound> sndCutGrass;
std::shared_ptr<platform::TSound> sndShieldImpact;
std::shared_ptr<platform::TSound> sndRoll;
std::shared_ptr<platform::TSound> sndCastNegativeBeam;
std::shared_ptr<platform::TSound> sndCutTree;
std::shared_ptr<platform::TSound> sndHeal;

std::shared_ptr<platform::TImage> auraImage;
std::shared_ptr<platform::TImage> auraInnerImage;

void loadSharedSounds() {
  sndHeavyAttack = platform::LoadSound("sfx/HeavyAttack1.wav");
  sndHeavyImpact = platform::LoadSound("sfx/HeavyImpact1.wav");
  sndHeavyImpactPlayer = platform::LoadSound("sfx/HeavyImpactPlayer1.wav");
  sndCutGrass = platform::LoadSound("sfx/cutgrass.wav");
  sndShieldImpact = platform::LoadSound("sfx/ShieldImpact1.wav");
  sndRoll = platform::LoadSound("sfx/Roll1.wav");
  sndCastNegativeBeam = platform::LoadSound("sfx/castnegativebeam.wav");
  sndCutTree = platform::LoadSound("sfx/cuttree.wav");
  sndHeal = platform::LoadSound("sfx/heal.wav");
}

void loadAuraImages() {
  auraImage = platform::LoadImage("gfx/sprites/Aura.png", platform::MASKEDIMAGE);
  auraInnerImage = platform::LoadImage("gfx/sprites/AuraInner.png", platform::MASKEDIMAGE);
  platform::MidHandleImage(auraImage);
  platform::MidHandleImage(auraInnerImage);
}
