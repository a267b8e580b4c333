/*
 * Keeps the current room's world-above and world-below links in step with the map page's "X,Y"
 * text boxes. applyWorldLink gives parseWorldLink references to the room's own coordinates, and
 * parseWorldLink writes them only when both values lie in the grid. The box is then rewritten from
 * worldLinkText, so it shows what the room holds.
 */
#include "editor/world_links.h"

#include "editor/editor.h"
#include "editor/gui/input_box.h"
#include "platform/console.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

bool parseWorldLink(const std::string& text, int& x, int& y) {
  const size_t comma = text.find(',');
  const int nx = comma == std::string::npos ? 0 : platform::ToInt(text.substr(0, comma));
  const int ny = platform::ToInt(comma == std::string::npos ? text : text.substr(comma + 1));
  const auto inGrid = [](int v) { return v >= 0 && v < World::GRID; };
  // Both values are checked before either is written, so a half-valid link such as "5,-1" changes
  // neither coordinate.
  if (!inGrid(nx) || !inGrid(ny)) return false;
  x = nx;
  y = ny;
  return true;
}

void applyWorldLink(InputBox& box, WorldLink which) {
  if (!currentRoom) return;
  // These are references into the room, so a successful parse stores the link with no copy back.
  int& linkX = which == WorldLink::ABOVE ? currentRoom->worldAboveX : currentRoom->worldBelowX;
  int& linkY = which == WorldLink::ABOVE ? currentRoom->worldAboveY : currentRoom->worldBelowY;
  if (!parseWorldLink(box.text, linkX, linkY)) {
    const std::string link = which == WorldLink::ABOVE ? "world above" : "world below";
    platform::Print("EDITOR: [" + box.text + "] is no room of the world (0 to 99 each); the " +
                    link + " stays at " + worldLinkText(which));
    // Shown where the author looks: the box itself goes back to the room's link.
    Editor::tell("[" + box.text + "] is no room of the world (0 to 99 each):\nthe " + link +
                 " stays at " + worldLinkText(which));
  }
  // This also runs on success, so the box shows the stored link in the form worldLinkText builds.
  box.text = worldLinkText(which);
}

std::string worldLinkText(WorldLink which) {
  if (!currentRoom) return "";
  return which == WorldLink::ABOVE ? platform::Str(currentRoom->worldAboveX) + "," +
                                         platform::Str(currentRoom->worldAboveY)
                                   : platform::Str(currentRoom->worldBelowX) + "," +
                                         platform::Str(currentRoom->worldBelowY);
}
