// The game's start: opens the display and runs the frame loop until Escape or the window closes.
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"

int main() {
    using namespace platform;
    int width = DesktopWidth(), height = DesktopHeight();
    const int flags = GRAPHICS_BACKBUFFER | GRAPHICS_DEPTHBUFFER | GRAPHICS_ACCUMBUFFER;
    if (width <= 0 || height <= 0 || !OpenDisplay(width, height, 32, 60, flags)) {
        width = 1024;
        height = 768;
        if (!OpenDisplay(width, height, 32, 60, flags)) return 1;
    }
    HidePointer();
    while (!AppTerminate() && KeyHit(KEY_ESCAPE) == 0) {
        Cls();
        Flip();
    }
    CloseDisplay();
    return 0;
}
