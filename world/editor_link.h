#pragma once
// The editor state the world reads, and the editor widget the room decoder resets. Held here until
// the editor (editor/) is built; the editor then takes these over.

struct EditorLink {
    static inline int mode = 0;       // Editor.mode: 0 play, 1 edit. Main thread.
    static inline int selHeight = 0;  // Editor.selHeight: the height the height modes paint

    // Set by the editor once its layer list box exists (before any room loader starts): gives that
    // box count empty rows. Called by the decoder of the current room, possibly on a loader thread.
    static inline void (*resetLayerList)(int count) = nullptr;
};
