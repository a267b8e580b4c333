// The editor's program-wide state put back as at launch. Main thread.
#pragma once

// Puts the editor back as before createEditor made it, then the creatures' state below it
// (resetCreaturesState):
// - no pages, widgets, stamps, figure or pictures (the GUI's list, the page shown, the widget typed
//   into, the palette's guide and the brush strip), the palette unscrolled on its first page;
// - the pointer, brush and paint mode as at launch;
// - the hooks createEditor plugs into the world and the GUI (the frame of editing, the layer
//   list's rows, the buttons' command, the pages' extras) unplugged, since they reach into the
//   pages: createEditor builds the editor and plugs them again.
// The name tables the editor gave the edit state stay (EditState::reset). Every editor test starts
// from it.
void resetEditorState();
