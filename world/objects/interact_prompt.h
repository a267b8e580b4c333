// The line of an interaction prompt over an object (Sprite::showInteractPrompt). Main thread.
#pragma once

#include <string>
#include <string_view>

// The button label of the control set followed by text: "[SPACE]" for the keyboard (0), "[A]" for
// the Xbox 360 pad layout (1), "[X]" for the PS3 pad layout (2); empty for any other control set,
// which shows no prompt.
std::string interactPromptLine(int controlSet, std::string_view text);
