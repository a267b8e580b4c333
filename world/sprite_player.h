// The world object of a player: the world's object code reads player 1's position
// (Sprite::resetAll) through this until the creatures' Player type (a Sprite) is built.
#pragma once

class Player;
class Sprite;

// The player as a world object; nullptr while players are not world objects yet. Main thread.
const Sprite* playerSprite(const Player& player);
