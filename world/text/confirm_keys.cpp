/*
 * Asks the five keys in turn and answers 1 at the first hit.
 */
#include "world/text/confirm_keys.h"

#include <initializer_list>

#include "platform/input.h"

int anyConfirmKeyHit() {
  for (const int key : {int{'Z'}, int{'X'}, int{'C'}, platform::KEY_SPACE, platform::KEY_ENTER})
    if (platform::KeyHit(key) > 0) return 1;
  return 0;
}
