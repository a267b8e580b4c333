/*
 * Holds the shared sound and aura image pointers and fills them at start-up. loadSharedSounds
 * starts the loading of each sound, and loadAuraImages loads both auras and centres their handles.
 */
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

// Decoded on worker threads while the world starts: none plays before the first frames.
void loadSharedSounds() {
  using platform::LoadSoundInBackground;
  // Each call's pointer is stored at once, while decoding goes on in a worker thread.
  sndHeavyAttack = LoadSoundInBackground("sfx/HeavyAttack1.wav");
  sndHeavyImpact = LoadSoundInBackground("sfx/HeavyImpact1.wav");
  sndHeavyImpactPlayer = LoadSoundInBackground("sfx/HeavyImpactPlayer1.wav");
  sndCutGrass = LoadSoundInBackground("sfx/cutgrass.wav");
  sndShieldImpact = LoadSoundInBackground("sfx/ShieldImpact1.wav");
  sndRoll = LoadSoundInBackground("sfx/Roll1.wav");
  sndCastNegativeBeam = LoadSoundInBackground("sfx/castnegativebeam.wav");
  sndCutTree = LoadSoundInBackground("sfx/cuttree.wav");
  sndHeal = LoadSoundInBackground("sfx/heal.wav");
}

// Unlike the sounds, the images load through plain LoadImage, so both are in place when this
// returns.
void loadAuraImages() {
  auraImage = platform::LoadImage("gfx/sprites/Aura.png", platform::MASKEDIMAGE);
  auraInnerImage = platform::LoadImage("gfx/sprites/AuraInner.png", platform::MASKEDIMAGE);
  // With the handle centred, an aura drawn at an object's position has its middle there rather
  // than its corner.
  platform::MidHandleImage(auraImage);
  platform::MidHandleImage(auraInnerImage);
}
