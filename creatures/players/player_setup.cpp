// The players' part of the world, registered as the world's hooks.
#include "creatures/players/player_setup.h"

#include <array>

#include "creatures/players/player.h"
#include "platform/console.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

// Each player's body, by number; the boot menu never offers more than four warriors.
constexpr std::array<const char*, 4> kLooks = {"BaseHumanMaleWestern", "BaseHumanMaleEastern",
                                               "BaseHumanMaleStone", "BaseHumanMaleSouthern"};

// The boot menu's build for player i, or the barbarian when chosenBuild has no entry for i. A
// negative i wraps to a huge size_t and falls back too.
int chosenBuildOf(int i) {
  return size_t(i) < World::chosenBuild.size() ? World::chosenBuild[size_t(i)]
                                               : World::WARRIOR_BARBARIAN;
}

}  // namespace

void setupPlayers(World&) {
  auto& players = World::players;
  for (int i = 0; i < World::numberOfPlayers; ++i) {
    std::shared_ptr<Player> player;
    // No entry at i yet. Because i rises from 0 and each new player is pushed, the new player
    // lands at index i: with two players kept and three chosen, i = 2 creates index 2.
    if (players.size() < size_t(i) + 1) {
      player = Sprite::New<Player>();
      // Each new player starts 32 * i pixels right of where it was made, and that spot becomes its
      // start point.
      player->x += float(32 * i);
      player->startX = player->x;
      player->startY = player->y;
      player->setGraphic(kLooks[size_t(i) % kLooks.size()], 32, 32, 0, 5, 1);
      platform::Print("Creating new player!!!!!!");
      players.push_back(player);
    } else {
      platform::Print("Reusing old player......");
      player = players[size_t(i)];
    }
    if (!player) continue;
    player->wins = 0;
    player->index = i;
    player->setupBuild(chosenBuildOf(i));
  }
}

void registerPlayers() {
  WorldHooks& hooks = worldHooks();
  hooks.setupPlayers = setupPlayers;
  // An index of -1 makes Player::update return at once, so a player who left the match stays idle.
  hooks.leaveMatch = [](Player& player) { player.index = -1; };
  hooks.playerSprite = [](const Player& player) -> const Sprite* { return &player; };
}
