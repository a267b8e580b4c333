// The sounds and images that many parts of the game share, loaded once at start-up and kept for
// the whole run. A file that is missing leaves nullptr in its place (with the loader's console line);
// every user skips a nullptr. Main thread.
#pragma once

#include <memory>

namespace platform {
class TImage;
}

// Masked, handle at the centre; drawn additively and tinted around objects.
extern std::shared_ptr<platform::TImage> auraImage;       // "gfx/sprites/Aura.png"
extern std::shared_ptr<platform::TImage> auraInnerImage;  // "gfx/sprites/AuraInner.png"

// Loads the nine shared one-shot sounds from sfx/.
void loadSharedSounds();
// Loads the two aura images and gives them their handle at the centre.
void loadAuraImages();
