// The display: one SDL window with an OpenGL compatibility context, the frame flip and event pump.
// Main thread only (SDL video and the GL context belong to the thread that opened the display).
#pragma once

namespace platform {

// ---- Buffer flags for OpenDisplay ----
constexpr int GRAPHICS_BACKBUFFER = 2;      // double buffered
constexpr int GRAPHICS_ALPHABUFFER = 4;     // 8 bits of destination alpha
constexpr int GRAPHICS_DEPTHBUFFER = 8;     // 24-bit depth buffer
constexpr int GRAPHICS_STENCILBUFFER = 16;  // 8-bit stencil buffer
constexpr int GRAPHICS_ACCUMBUFFER = 32;    // accumulation buffer where the driver has one

// ---- Opening and closing ----
// Opens a full-screen window of width x height pixels at `rate` Hz (a plain window of that size
// where the screen has no such mode, e.g. under a virtual X server) with an OpenGL compatibility
// context made current on the calling thread: double buffered, with the buffers `flags` asks for;
// without an accumulation buffer when the driver has none. `depth` (colour bits) is advisory.
// Starts text input, initialises GLEW, swap interval 0. Answers false (and prints one line) on
// failure, also where VideoCanShow is false: a window nobody could see is not opened. Opening again
// closes the previous display first. Main thread only.
bool OpenDisplay(int width, int height, int depth = 32, int rate = 60,
                 int flags = GRAPHICS_BACKBUFFER | GRAPHICS_DEPTHBUFFER);
void CloseDisplay();           // destroys the context and the window; textures made under it die
bool DisplayOpen();            // true between a successful OpenDisplay and CloseDisplay
bool DisplayHasAccumBuffer();  // true when the open context got an accumulation buffer
// Increases with every successful OpenDisplay: GL objects made under an older number are gone.
int DisplayGeneration();

// True when the program's pictures could be seen: SDL's video starts, and the driver it chose is
// not one that draws off screen (its offscreen or dummy driver) unless SDL_VIDEODRIVER asked for
// that driver by name, as headless tests do. Without a display SDL falls back to such a driver
// by itself, and the game would run unseen. While DISPLAY or WAYLAND_DISPLAY names a screen, a
// fallback starts the video again, for up to about a second, before the answer is false: the
// server may be busy or starting over. Starts SDL's video. Main thread only.
bool VideoCanShow();

// ---- Sizes, in pixels ----
int GraphicsWidth();   // width of the open display (0 when none)
int GraphicsHeight();  // height of the open display (0 when none)
int DesktopWidth();    // size of the desktop of the first screen
int DesktopHeight();
// Size of the drawable of the window whose GL context is current on the calling thread (0, 0
// when none is current); with high-DPI scaling it may differ from the window's size.
void CurrentDrawableSize(int& width, int& height);

// ---- OpenGL context ----
// True when an OpenGL context is current on the calling thread (a thread that never made one
// current, such as a room loader, answers false). Any thread.
bool GLContextCurrent();

// ---- Frames ----
// Shows the back buffer, then sleeps so that flips come no faster than 60 a second (no vsync),
// then pumps events. When a frame ran late the pace restarts from now instead of hurrying.
void Flip();
// Calls `observer` each time Flip has shown a frame, before it sleeps and pumps events, so that
// events the observer pushes are read by that same flip (nullptr: none). For the start-up timer.
// Main thread.
void SetFlipObserver(void (*observer)());
// Moves every pending SDL event into the input and pad state (keys, typed characters, mouse,
// pads, window close). Called by Flip; callable on its own (tests, loading screens). Main thread.
void PollEvents();
bool AppTerminate();  // true once the window was closed (or the system asked to quit)

// ---- Pointer ----
void ShowPointer();
void HidePointer();

}  // namespace platform
