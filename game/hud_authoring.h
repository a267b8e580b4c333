// The HUD's attachment authoring keys: for player 1's held items, 1 (right hand) or 2 (left hand)
// opens the attachment's offset editor, and with Left Shift held saves its table under the item's
// attachment file name. Main thread, play mode.
#pragma once

class Player;

// Reads the two keys once a frame (after slot 1 is drawn). A hand without an attachment or an item
// does nothing. The editor is a modal loop of its own that returns when the author leaves it. A
// table that cannot be saved shows the HUD's notice "gfx/sprites/<class>.att was NOT saved: " and
// the system's words for why (the console line is the table's); a saved one shows nothing.
void readAuthoringKeys(Player& player);
