#pragma once
// The editor's commands by group, each answering whether it knew the caption. Editor::command
// tries them in turn. Main thread only.

#include <string>

class Button;

bool pageCommand(Button& button);    // page switches, palette scrolling, paint modes, flip ...
bool layerCommand(Button& button);   // ADD, REMOVE, ^, v, TILESET
bool fileCommand(Button& button);    // LOAD, SAVE, SAVE AS, objects, the requester's answers
bool objectCommand(Button& button);  // CREATE, SET VALUE

// Shows `page` (one of the Editor page constants) and makes it EditState::page.
void showPage(int page);
// The palette shows the edited layer's sheet: a layer never shown before gets it now.
void ensureSheet();
// The layer list gets one empty row per layer of the current room (its update fills them).
void freshLayerRows();
// The paint mode shown on the mode label.
void showPaintMode();
// The question of "SAVE AS": that the named file exists and will be replaced, when it does;
// otherwise the button's own question.
std::string saveAsQuestion(const Button& button);
