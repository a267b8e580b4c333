// The program's own state put back as at launch. Main thread.
#pragma once

// Puts the program's state back as at launch: no frames counted, no HUD notice; then the editor's
// and everything below it (resetEditorState). The hooks the program registers in the world at
// start-up (registerGameHooks) stay as registered. Every game test starts from it.
void resetGameState();
