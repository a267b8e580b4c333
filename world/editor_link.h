#pragma once
// The editor state the world reads, and the editor widget the room decoder resets. Stand-ins held
// here until the editor (editor/) is built; the editor then takes these over.

struct EditorLink {
    static inline int mode = 0;       // Editor.mode: 0 play, 1 edit. Main thread.
    static inline int selHeight = 0;  // Editor.selHeight: the height the height modes paint

    // Gives the editor's layer list box count empty rows, when that box exists. Called by the room
    // decoder of the current room, possibly on a loader thread. Stand-in: there is no box yet.
    static void resetLayerList(int count);
};
