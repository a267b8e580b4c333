// The end of a match: defeat in cooperation, victory in a contest with its line and winner.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame_loop.h"
#include "world/world.h"

namespace {

PlayerStatus player(float hp, float recoil, int index, float fallIn = 0) {
  PlayerStatus p;
  p.hp = hp;
  p.recoil = recoil;
  p.index = index;
  p.fallIn = fallIn;
  return p;
}

TEST(MatchEnd, CooperationIsLostOnlyWhenPlayerOneIsDownForGood) {
  EXPECT_TRUE(cooperationLost(player(0, 0, 0)));
  EXPECT_TRUE(cooperationLost(player(-5, -1, 0, -1)));
  EXPECT_FALSE(cooperationLost(player(1, 0, 0)));
  EXPECT_FALSE(cooperationLost(player(0, 0.5f, 0)));  // still reeling from the last hit
  EXPECT_FALSE(cooperationLost(player(0, 0, 0, 3)));  // still falling into a pit
}

TEST(MatchEnd, ContestEndsWhenFewerThanTwoStand) {
  World::buildnames = {"Barbarian", "Knight", "Mage", "Ranger"};
  World::chosenBuild = {2, 3, 1};

  ContestResult r = contestResult({player(10, 0, 0), player(10, 0, 1)});
  EXPECT_FALSE(r.over);
  EXPECT_EQ(r.winner, -1);
  EXPECT_EQ(r.line, "");

  r = contestResult({player(0, 0, 0), player(10, 0, 1), player(0, 0, 2)});
  EXPECT_TRUE(r.over);
  EXPECT_EQ(r.winner, 1);
  EXPECT_EQ(r.line, "Player 2 Ranger");

  // A player reeling with no hit points left still stands.
  r = contestResult({player(0, 2, 0), player(10, 0, 1)});
  EXPECT_FALSE(r.over);

  // A player left out of the match (index -1) counts for nothing.
  r = contestResult({player(10, 0, 0), player(10, 0, -1)});
  EXPECT_TRUE(r.over);
  EXPECT_EQ(r.winner, 0);
  EXPECT_EQ(r.line, "Player 1 Mage");

  // The last two fall in the same frame: the screen shows no one and no one wins.
  r = contestResult({player(0, 0, 0), player(-3, 0, 1)});
  EXPECT_TRUE(r.over);
  EXPECT_EQ(r.winner, -1);
  EXPECT_EQ(r.line, "");
}

}  // namespace
