// The display: one SDL window with an OpenGL compatibility context, the frame flip and event pump.
#include "platform/display.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/pixmap.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/sound.h"

namespace platform {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
int graphicsWidth = 0;
int graphicsHeight = 0;
bool hasAccum = false;
int generation = 0;
bool terminateRequested = false;

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
Clock::time_point nextFlip{};
void (*flipObserver)() = nullptr;

constexpr int kVideoAttempts = 4;
constexpr Uint32 kVideoRetryMs = 250;

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Print(std::string("DISPLAY: video could not be started: ") + SDL_GetError());
    return false;
  }
  return true;
}

// False for a driver that draws off screen (offscreen, dummy) unless SDL_VIDEODRIVER asked for it
// by name, as headless tests do.
bool DriverCanShow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasestr(asked, name.c_str()) != nullptr;
}

// True when the first screen offers exactly width x height, so full screen can have it.
bool ScreenHasMode(int width, int height) {
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) return true;
  }
  return false;
}

void SetAttributes(int flags, bool accum) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, (flags & GRAPHICS_ALPHABUFFER) ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, (flags & GRAPHICS_DEPTHBUFFER) ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, (flags & GRAPHICS_STENCILBUFFER) ? 8 : 0);
  const int accumBits = accum ? 16 : 0;
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accumBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accumBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accumBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accumBits);
}

bool CreateWindowAndContext(int width, int height, int rate, int flags, bool accum) {
  SetAttributes(flags, accum);
  // The desktop's own size takes the screen without a mode change; another size the screen
  // offers switches mode; a size it does not offer gets a plain window.
  SDL_DisplayMode desktop{};
  const bool desktopSize =
      SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width && desktop.h == height;
  const bool fullScreen = !desktopSize && ScreenHasMode(width, height);
  Uint32 windowFlags = SDL_WINDOW_OPENGL;
  if (desktopSize) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (fullScreen) windowFlags |= SDL_WINDOW_FULLSCREEN;
  window = SDL_CreateWindow("Gloamfell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, windowFlags);
  if (!window) return false;
  if (fullScreen) {
    SDL_DisplayMode mode{};
    mode.w = width;
    mode.h = height;
    mode.refresh_rate = rate;
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(window, &closest);
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

}  // namespace

bool OpenDisplay(int width, int height, int depth, int rate, int flags) {
  (void)depth;
  CloseDisplay();
  if (width <= 0 || height <= 0) {
    Print("DISPLAY: [" + std::to_string(width) + "x" + std::to_string(height) +
          "] is not a display size");
    return false;
  }
  if (!EnsureVideo()) return false;
  if (!VideoCanShow()) {
    Print("DISPLAY: [" + std::to_string(width) + "x" + std::to_string(height) +
          "] could not be opened: there is no screen to show it on");
    return false;
  }
  const bool wantAccum = (flags & GRAPHICS_ACCUMBUFFER) != 0;
  bool ok = CreateWindowAndContext(width, height, rate, flags, wantAccum);
  if (!ok && wantAccum) ok = CreateWindowAndContext(width, height, rate, flags, false);
  if (!ok) {
    Print("DISPLAY: [" + std::to_string(width) + "x" + std::to_string(height) +
          "] could not be opened: " + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  int accumRed = 0;
  hasAccum =
      wantAccum && SDL_GL_GetAttribute(SDL_GL_ACCUM_RED_SIZE, &accumRed) == 0 && accumRed > 0;
  glewExperimental = GL_TRUE;
  // Without GLEW the core of GL 1.1 still draws; the engine checks each extension it uses.
  if (const GLenum status = glewInit(); status != GLEW_OK)
    Print(std::string("DISPLAY: OpenGL extensions could not be reached: ") +
          reinterpret_cast<const char*>(glewGetErrorString(status)));
  glGetError();  // glewInit may leave an error behind on some drivers
  // A picture larger than the GL's largest texture could never be drawn: the decoder refuses it.
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  if (largestTexture > 0) SetPixmapSideLimit(largestTexture);

  graphicsWidth = width;
  graphicsHeight = height;
  ++generation;
  terminateRequested = false;
  nextFlip = Clock::now() + kFramePeriod;

  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_StartTextInput();
  InitJoysticks();
  return true;
}

void CloseDisplay() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
  graphicsWidth = graphicsHeight = 0;
  hasAccum = false;
}

bool VideoCanShow() {
  // SDL falls back to such a driver by itself when it can't reach the screen's server. A server
  // that is there but busy or starting over (a virtual X server resets when its last client
  // leaves) answers a moment later, so while a screen is named the video starts again a few times.
  const bool screenNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
  for (int attempt = 1;; ++attempt) {
    if (!EnsureVideo()) return false;
    if (DriverCanShow()) return true;
    if (!screenNamed || window || attempt == kVideoAttempts) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(kVideoRetryMs);
  }
}

bool DisplayOpen() { return window != nullptr; }
bool DisplayHasAccumBuffer() { return hasAccum; }
int DisplayGeneration() { return generation; }
int GraphicsWidth() { return graphicsWidth; }
int GraphicsHeight() { return graphicsHeight; }

int DesktopWidth() {
  SDL_DisplayMode mode;
  return EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int DesktopHeight() {
  SDL_DisplayMode mode;
  return EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

void CurrentDrawableSize(int& width, int& height) {
  width = 0;
  height = 0;
  if (SDL_Window* current = SDL_GL_GetCurrentWindow()) {
    SDL_GL_GetDrawableSize(current, &width, &height);
  }
}

bool GLContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

void Flip() {
  if (window) SDL_GL_SwapWindow(window);
  if (flipObserver) flipObserver();
  const auto now = Clock::now();
  if (now < nextFlip) {
    std::this_thread::sleep_until(nextFlip);
    nextFlip += kFramePeriod;
  } else if (now - nextFlip < kFramePeriod) {
    nextFlip += kFramePeriod;  // a little late: keep the cadence
  } else {
    nextFlip =
        now + kFramePeriod;  // far behind: start a fresh pace rather than hurrying to catch up
  }
  PollEvents();
}

void SetFlipObserver(void (*observer)()) { flipObserver = observer; }

void PollEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      terminateRequested = true;
    HandleInputEvent(event);
    HandleJoystickEvent(event);
  }
  // Music decoded in the background starts at the first frame after its samples are there.
  ServiceSounds();
}

bool AppTerminate() { return terminateRequested; }

void ShowPointer() { SDL_ShowCursor(SDL_ENABLE); }
void HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

}  // namespace platform
