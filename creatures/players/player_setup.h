// The players' part of the world: World::setupPlayers and World::leaveMatch, and the player as a
// world object for the world's queries. Main thread.
#pragma once

class World;

// Makes World::players hold a set-up player for each warrior the boot menu chose: a new player
// for each warrior beyond the existing ones ("Creating new player!!!!!!"), the existing player
// otherwise ("Reusing old player......"); each gets its number, no wins and its build. Players
// beyond the number chosen keep their entries.
void setupPlayers(World& world);

// Registers the players with the world's hooks (setupPlayers, leaveMatch, playerSprite). Called
// once at program start-up.
void registerPlayers();
