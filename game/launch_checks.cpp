#include "game/launch_checks.h"

#include "platform/console.h"
#include "platform/display.h"

const char* const kNoDisplayLine =
    "Gloamfell needs a graphical display and found none (is DISPLAY set?); on a machine without "
    "one, run it under a virtual X server: xvfb-run -a -s \"-screen 0 1280x1024x24\" bash "
    "scripts/play.sh";

void requireVisibleDisplay() {
  if (!platform::VideoCanShow()) platform::RuntimeError(kNoDisplayLine);
}
