// The sounds and images that many parts of the game share, loaded once at start-up and kept for
// the whole run. A file that is missing leaves nullptr in its place (with the loader's console
// line); playing or drawing nullptr does nothing. Main thread.
#pragma once

#include <memory>

namespace platform {
class TImage;
class TSound;
}  // namespace platform

// One-shot sounds (not looping), from sfx/.
extern std::shared_ptr<platform::TSound> sndHeavyAttack;  // "HeavyAttack1.wav": a heavy swing
extern std::shared_ptr<platform::TSound> sndHeavyImpact;  // "HeavyImpact1.wav": a hit
extern std::shared_ptr<platform::TSound>
    sndHeavyImpactPlayer;                                  // "HeavyImpactPlayer1.wav": a player hit
extern std::shared_ptr<platform::TSound> sndCutGrass;      // "cutgrass.wav"
extern std::shared_ptr<platform::TSound> sndShieldImpact;  // "ShieldImpact1.wav": a blocked hit
extern std::shared_ptr<platform::TSound> sndRoll;          // "Roll1.wav"
extern std::shared_ptr<platform::TSound> sndCastNegativeBeam;  // "castnegativebeam.wav"
extern std::shared_ptr<platform::TSound> sndCutTree;  // "cuttree.wav": blade on wood or wall
extern std::shared_ptr<platform::TSound> sndHeal;     // "heal.wav"

// Masked, handle at the centre; drawn additively and tinted around objects.
extern std::shared_ptr<platform::TImage> auraImage;       // "gfx/sprites/Aura.png"
extern std::shared_ptr<platform::TImage> auraInnerImage;  // "gfx/sprites/AuraInner.png"

// Loads the nine shared sounds.
void loadSharedSounds();
// Loads the two aura images and gives them their handle at the centre.
void loadAuraImages();
