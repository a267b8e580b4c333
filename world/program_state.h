#pragma once
// Program-wide state of the game shared by the world, the creatures and the editor.

#include <memory>

class Map;

// Display scale factor for high-density displays, 1 or 2 (shadowed text and 2D layout distances are
// multiplied by it). Main thread.
extern float retina;

// The current room; nullptr until the world's streaming sets it. Read on the main thread; change it
// only through setCurrentRoom so that room loader threads can ask isCurrentRoom.
extern std::shared_ptr<Map> currentRoom;

// Makes room the current room (main thread).
void setCurrentRoom(std::shared_ptr<Map> room);
// Whether room is the current room. Any thread.
bool isCurrentRoom(const Map* room);
