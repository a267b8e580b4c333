#pragma once
// What the editor's frame brings up to date on its pages before the GUI's update: the labels,
// which widgets show, the selections and toggles. Main thread only.

void upkeepEveryPage();   // the room label
void upkeepMapPage();     // layers, labels, world links, brush-dependent widgets
void upkeepTilePage();    // the automatic-tiling toggle and the tile type buttons
void upkeepObjectPage();  // the parameter and value lists
