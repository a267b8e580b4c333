#include "editor/editor.h"

void createEditor() {}
void updateGUI() {}
void drawGUI() {}
