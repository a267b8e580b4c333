#pragma once
// The editor state the world reads, and the editor widget the room decoder resets. Held here until
// the editor (editor/) is built; the editor then takes these over.

#include <memory>
#include <string>
#include <vector>

class Sprite;

struct EditorLink {
    static constexpr int MODE_PLAY = 0, MODE_EDIT = 1;
    static constexpr int VIEW_TOP_DOWN = 0, VIEW_3D = 1;
    static constexpr int MAP_PAGE = 0, TILE_PAGE = 1, SPRITE_PAGE = 4;

    static inline int mode = 0;       // Editor.mode: 0 play, 1 edit. Main thread.
    static inline int viewMode = VIEW_3D;  // Editor.viewMode: 0 top-down, 1 3D. Main thread.
    static inline int page = MAP_PAGE;     // Editor.page: the page shown. Main thread.
    static inline std::shared_ptr<Sprite> selectedSprite;  // Editor.selectedSprite; nullptr when none
    static inline int selHeight = 0;  // Editor.selHeight: the height the height modes paint

    // Set by the editor once its layer list box exists (before any room loader starts): gives that
    // box count empty rows. Called by the decoder of the current room, possibly on a loader thread.
    static inline void (*resetLayerList)(int count) = nullptr;

    // The editor's name tables, given their values at start-up (the editor replaces the mode names
    // when it builds its pages). Main thread.
    static inline std::vector<std::string> typeNames;
    static inline std::vector<std::string> brushNames;
    static inline std::vector<std::string> modeNames;
    static inline std::vector<std::string> environmentNames;

    // True while the GUI element being typed into (GUIElement.active) is an input box, so that the
    // arrow keys edit text instead of panning. Stand-in: there is no GUI yet.
    static bool typingInInputBox() { return false; }
};
