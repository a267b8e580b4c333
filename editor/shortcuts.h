#pragma once
// The editor's keys. Keys are Windows virtual-key codes; a "press" is a key hit since the last
// frame and still held. Main thread only.

// The map page's height keys: a digit sets the painted height (plus 10 with left shift).
void mapPageKeys();
// The map page's ";" (next environment) and "=" / "-" (next or previous paint mode).
void mapPageModeKeys();
// The shortcuts of every page (page switches, view switch, palette pages, and on the map page
// undo, brushes, flip, layers, stamps and save); nothing while a text box is typed into or the
// requester shows.
void shortcuts();
