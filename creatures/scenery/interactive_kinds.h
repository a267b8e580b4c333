// Registers the kinds of world object whose types need players: the lever ("Small Interactive
// Scenery") and the mud patch ("Mud Patch"). Start-up, main thread.
#pragma once

void registerInteractiveKinds();
